#pragma once
// Folders the process keeps a note of (those the user named, those kept
// private), by their clean absolute paths, safe to ask from any thread.

#include <QFileInfo>
#include <QSet>
#include <QString>

#include <mutex>

namespace platform {

class FolderSet {
public:
    void insert(const QString& folder)
    {
        std::lock_guard lock(m_mutex);
        m_folders.insert(folder);
    }
    bool contains(const QString& folder) const
    {
        std::lock_guard lock(m_mutex);
        return m_folders.contains(folder);
    }
    // The path is one of them or lies below one.
    bool holds(QString path) const
    {
        std::lock_guard lock(m_mutex);
        while (!m_folders.isEmpty() && !path.isEmpty()) {
            if (m_folders.contains(path)) return true;
            if (path == QLatin1String("/")) break;
            path = QFileInfo(path).path();
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    QSet<QString> m_folders;
};

} // namespace platform
