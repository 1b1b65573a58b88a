#include "append_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "system_message.h"

namespace tq560::platform {

FileHandle openForAppending(const std::filesystem::path& path, std::string& why) {
    // Not inherited (no security attributes); others may read it meanwhile.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return kNoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

WriteResult writeAll(FileHandle file, std::string_view text) {
    WriteResult result;
    while (result.written < text.size()) {
        const std::string_view rest = text.substr(result.written);
        DWORD written = 0;
        const auto n = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 20));
        if (!WriteFile(reinterpret_cast<HANDLE>(file), rest.data(), n, &written, nullptr)) {
            result.why = systemMessage(GetLastError());
            break;
        }
        // Nothing written without an error: the system takes no more.
        if (written == 0) {
            result.why = systemMessage(ERROR_DISK_FULL);
            break;
        }
        result.written += written;
    }
    return result;
}

// A handle that may only append cannot move the file's end: one that may
// write does it, opened again on the same file.
bool truncateFile(FileHandle file, std::uint64_t size, std::string& why) {
    HANDLE writer = ReOpenFile(reinterpret_cast<HANDLE>(file), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
    if (writer == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return false;
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool done = SetFilePointerEx(writer, end, nullptr, FILE_BEGIN) && SetEndOfFile(writer);
    if (!done) why = systemMessage(GetLastError());
    CloseHandle(writer);
    return done;
}

void closeFile(FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

std::optional<std::uint64_t> fileSize(FileHandle file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(reinterpret_cast<HANDLE>(file), &size)) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace tq560::platform
