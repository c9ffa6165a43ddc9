/*
 * Runs one worker, started by the first save that has work, that turns queued chunk snapshots into
 * a file. Save adds to the queue and sets m_Queued; Run moves the queue out under the mutex,
 * writes with the mutex released, then records the result for Wait. m_Mutex guards the queue and
 * the flags, while m_Encoded is touched by the worker alone and so needs no lock.
 */
#include "engine/terrain/TerrainSaver.h"

#include <algorithm>
#include <exception>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Engine::Terrain {

namespace {
// The files the savers of this process write: a temporary beside one of them may be a write under way.
struct WrittenPaths {
    std::mutex mutex;
    std::vector<std::string> paths;
};
WrittenPaths& Written() {
    static WrittenPaths written;
    return written;
}
} // namespace

TerrainSaver::TerrainSaver(std::string path, TerrainFileShape shape)
    : m_Path(std::move(path)), m_Shape(shape) {
    WrittenPaths& written = Written();
    std::lock_guard lock(written.mutex);
    if (std::find(written.paths.begin(), written.paths.end(), m_Path) == written.paths.end()) {
        if (const int left = Files::RemoveLeftTemporaries(m_Path); left > 0) {
            Debug::LogWarning("[Terrain] Removed " + std::to_string(left) + " unfinished save(s) of " +
                              Files::Printable(m_Path));
        }
    }
    // One entry per saver, even for a path already listed, so the path stays marked until its last
    // saver is destroyed.
    written.paths.push_back(m_Path);
}

TerrainSaver::~TerrainSaver() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    // Run leaves only when nothing is queued, so the join also covers a pending save. The path is
    // unlisted afterwards, since until then a write may still be under way.
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    WrittenPaths& written = Written();
    std::lock_guard lock(written.mutex);
    written.paths.erase(std::find(written.paths.begin(), written.paths.end(), m_Path));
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
            // m_Encoded outlives the call, so after a failed write a save with no changes can
            // still put out every chunk encoded so far.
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
        // Both flags change under one lock, so Wait and Busy never see an idle moment between
        // queued and writing.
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
