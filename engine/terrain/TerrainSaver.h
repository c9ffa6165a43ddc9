#pragma once
// Saves a terrain's edits off the calling thread. The caller hands over the chunks changed since
// the last save (snapshots that share the volume's arrays, so handing them over costs next to
// nothing); a worker thread compresses just those, keeps every chunk's compressed form, and writes
// the whole file atomically. Saves asked for while one runs are merged into the next write.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

class TerrainSaver {
public:
    // The temporary files a killed process left beside `path` (each as large as the file) are removed,
    // unless another saver of this process writes that file now.
    TerrainSaver(std::string path, TerrainFileShape shape);
    // Finishes the save in progress and any queued one.
    ~TerrainSaver();
    TerrainSaver(const TerrainSaver&) = delete;
    TerrainSaver& operator=(const TerrainSaver&) = delete;

    // Queues a save with these changed chunks. With no changes the file is only written when the
    // last write failed.
    void Save(std::vector<ChunkSnapshot> changed);
    // Waits until every queued save is written; returns whether the last write succeeded.
    bool Wait();
    [[nodiscard]] bool Busy() const;
    [[nodiscard]] const std::string& Path() const { return m_Path; }

private:
    void Run();
    bool WriteOnce(std::vector<ChunkSnapshot> changed);

    const std::string m_Path;
    const TerrainFileShape m_Shape;
    // The worker's own: every saved chunk in its stored form.
    EncodedChunks m_Encoded;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::vector<ChunkSnapshot> m_Queue;
    bool m_Queued = false;
    bool m_Writing = false;
    bool m_LastOk = true;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Engine::Terrain
