#include "engine/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemMessage(int err) {
    return std::generic_category().message(err);
}

// Closes a file descriptor when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Fd;
};

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& fileName, uint64_t maxBytes) {
    const std::string name = fileName.string();
    const std::string cannotOpen = "Cannot open file \"" + name + "\". ";
    // Open without blocking (a FIFO would wait for a writer), then look at
    // what was opened: only a regular file is read.
    TDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Fd < 0) throw EFileError(cannotOpen + SystemMessage(errno));
    struct stat st {};
    if (::fstat(file.Fd, &st) != 0) throw EFileError(cannotOpen + SystemMessage(errno));
    if (S_ISDIR(st.st_mode)) throw EFileError(cannotOpen + "It is a folder, not a file.");
    if (!S_ISREG(st.st_mode)) throw EFileError(cannotOpen + "It is a device, not a file.");
    if (uint64_t(st.st_size) > maxBytes)
        throw EFileTooLarge("The file \"" + name + "\" is too large (" +
                            std::to_string(st.st_size) + " bytes).");

    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.Fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFileError("Cannot read file \"" + name + "\". " + SystemMessage(errno));
        }
        if (n == 0) break;
        if (bytes.size() + size_t(n) > maxBytes) // it grew while we read
            throw EFileTooLarge("The file \"" + name + "\" is too large.");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& fileName, const std::vector<uint8_t>& bytes) {
    const std::string target = fileName.string();
    std::filesystem::path folder = fileName.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + fileName.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) throw EFileError("Cannot create file \"" + target + "\". " + SystemMessage(errno));

    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones (read and write as the user's umask allows).
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    int err = 0;
    size_t done = 0;
    while (done < bytes.size() && err == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR) err = errno;
        } else {
            done += size_t(n);
        }
    }
    if (err == 0 && ::fchmod(fd, mode) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw EFileError("Cannot write file \"" + target + "\". " + SystemMessage(err));
    }
}
