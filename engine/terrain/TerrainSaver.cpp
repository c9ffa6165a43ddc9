#include "engine/terrain/TerrainSaver.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine::Terrain {

TerrainSaver::TerrainSaver(std::string path, TerrainFileShape shape)
    : m_Path(std::move(path)), m_Shape(shape) {}

TerrainSaver::~TerrainSaver() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

void TerrainSaver::Save(std::vector<ChunkSnapshot> changed) {
    std::lock_guard lock(m_Mutex);
    if (changed.empty() && m_LastOk && !m_Queued) {
        return; // nothing changed since a good write
    }
    // Later snapshots of a chunk come after earlier ones, so merging keeps the newest.
    m_Queue.insert(m_Queue.end(), std::make_move_iterator(changed.begin()), std::make_move_iterator(changed.end()));
    m_Queued = true;
    if (!m_Thread.joinable()) {
        m_Thread = std::thread([this] { Run(); });
    }
    m_Wake.notify_all();
}

bool TerrainSaver::Wait() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [&] { return !m_Queued && !m_Writing; });
    return m_LastOk;
}

bool TerrainSaver::Busy() const {
    std::lock_guard lock(m_Mutex);
    return m_Queued || m_Writing;
}

bool TerrainSaver::WriteOnce(std::vector<ChunkSnapshot> changed) {
    try {
        for (ChunkSnapshot& c : changed) {
            m_Encoded[c.coord] = TerrainFile::Encode(c);
            c.data.reset(); // the volume may write in place again
        }
        return TerrainFile::Write(m_Path, TerrainFile::Assemble(m_Shape, m_Encoded));
    } catch (const std::exception& e) {
        Debug::LogError("[Terrain] Can't save terrain file " + m_Path + ": " + e.what());
    } catch (...) {
        Debug::LogError("[Terrain] Can't save terrain file " + m_Path);
    }
    return false;
}

void TerrainSaver::Run() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [&] { return m_Stop || m_Queued; });
        if (!m_Queued) {
            return; // stopping with nothing left to write
        }
        std::vector<ChunkSnapshot> changed = std::move(m_Queue);
        m_Queue.clear();
        m_Queued = false;
        m_Writing = true;
        lock.unlock();
        const bool ok = WriteOnce(std::move(changed));
        lock.lock();
        m_Writing = false;
        m_LastOk = ok;
        m_Idle.notify_all();
    }
}

} // namespace Engine::Terrain
