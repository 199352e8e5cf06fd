// The spawner's request: built by the asking program, read back by the spawner.
#include "hardened/spawn/SpawnRequest.h"

#include "hardened/spawn/SocketIo.h"

#include <QFile>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

SpawnRequest::SpawnRequest(const QString &program, const QStringList &arguments,
                           const QStringList &environment, bool detached)
{
    QString path = program;
    if (!path.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(path);
        if (!found.isEmpty())
            path = found;
    }
    // argv[0] is the path the program runs from, as QProcess gives it.
    const QByteArray encodedPath = QFile::encodeName(path);
    m_strings.append(encodedPath).append('\0').append(encodedPath).append('\0');
    for (const QString &argument : arguments)
        m_strings.append(QFile::encodeName(argument)).append('\0');
    for (const QString &entry : environment)
        m_strings.append(entry.toLocal8Bit()).append('\0');
    m_header.detached = detached ? 1 : 0;
    m_header.argumentCount = uint32_t(arguments.size() + 1);
    m_header.environmentCount = uint32_t(environment.size());
    m_header.size = uint32_t(m_strings.size());
}

bool SpawnRequest::send(int socket, const int (&descriptors)[DescriptorCount]) const
{
    return SocketIo::sendWithDescriptors(socket, &m_header, sizeof m_header, descriptors, DescriptorCount)
           && SocketIo::writeAll(socket, m_strings.constData(), size_t(m_strings.size()));
}

bool SpawnRequest::receive(int socket, SpawnRequest *request, int (&descriptors)[DescriptorCount])
{
    Header header;
    if (SocketIo::receiveWithDescriptors(socket, &header, sizeof header, descriptors, DescriptorCount)
        != SocketIo::Received::Complete)
        return false;
    // A program and argv[0] at least, and no more bytes than a command line may have.
    constexpr uint32_t kLargest = 64u << 20;
    bool valid = header.argumentCount >= 1 && header.size <= kLargest;
    if (valid) {
        request->m_strings.resize(int(header.size));
        valid = SocketIo::readAll(socket, request->m_strings.data(), header.size);
    }
    // Exactly one string for the program and each argument and variable, the last one ended.
    valid = valid && header.size > 0 && request->m_strings.endsWith('\0')
            && uint64_t(request->m_strings.count('\0'))
                   == 1 + uint64_t(header.argumentCount) + header.environmentCount;
    if (!valid) {
        for (int descriptor : descriptors)
            ::close(descriptor);
        return false;
    }
    request->m_header = header;
    return true;
}

std::vector<char *> SpawnRequest::strings(uint32_t first, uint32_t count)
{
    std::vector<char *> list;
    char *text = m_strings.data();
    for (uint32_t index = 0; index < first + count; ++index) {
        if (index >= first)
            list.push_back(text);
        text += qstrlen(text) + 1;
    }
    list.push_back(nullptr);
    return list;
}

std::vector<char *> SpawnRequest::argv()
{
    return strings(1, m_header.argumentCount);
}

std::vector<char *> SpawnRequest::envp()
{
    return strings(1 + m_header.argumentCount, m_header.environmentCount);
}

} // namespace Platform
