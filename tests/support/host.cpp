#include "tests/support/host.h"

#include "common/file.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Programs are built into build/<preset>/<folder>/.
std::string BuildFolder()
{
    return JoinPath(ProgramFolder(), "..\\");
}

std::string FullPath(const std::string& path)
{
    return fs::absolute(path).lexically_normal().string();
}

std::string UniqueTemporaryPath()
{
    static int count = 0;
    const std::string name = Format("%04lX%04X", GetCurrentProcessId(), count++);
    return (fs::temp_directory_path() / name).string();
}

} // namespace

ScratchFolder::ScratchFolder() : previous_{fs::current_path().string()}, path_{UniqueTemporaryPath() + '\\'}
{
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

int Setting(const char* name, int byDefault)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : byDefault;
}

std::string SourceFile(const std::string& relativePath)
{
    return FullPath(BuildFolder() + "..\\..\\" + relativePath);
}

std::string ArtifactFile(const std::string& name)
{
    const fs::path path = FullPath(BuildFolder() + "artifacts\\" + name);
    fs::create_directories(path.parent_path());
    return path.string();
}

std::string HostPath(const std::string& path)
{
    const auto toHost =
        FindExport<char* (*)(const wchar_t*)>(GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
    char* converted = toHost ? toHost(fs::absolute(path).c_str()) : nullptr;
    if (!converted)
        throw std::runtime_error{"No host path for " + path};
    const OnExit release{[&] { HeapFree(GetProcessHeap(), 0, converted); }};
    return converted;
}

HostResult RunHostCommand(const std::string& command)
{
    // Wine's own way to start a host program and wait for it; CreateProcess gives no handle for one.
    const auto spawn =
        FindExport<LONG(WINAPI*)(const char* const*, int)>(GetModuleHandleA("ntdll"), "__wine_unix_spawnvp");
    const std::string log = UniqueTemporaryPath();
    // A test program that was killed may have left a folder of that name.
    std::error_code ignored;
    fs::remove_all(log, ignored);
    PutTextFile(log, "");
    const std::string folder = HostPath("."), hostLog = HostPath(log);
    const char* const arguments[] = {"/bin/sh",
                                     "-c",
                                     R"(cd "$1" && { eval "$2"; } >"$3" 2>&1)",
                                     "sh",
                                     folder.c_str(),
                                     command.c_str(),
                                     hostLog.c_str(),
                                     nullptr};
    const int status = spawn(arguments, TRUE);
    const HostResult result{status, FileText(log)};
    DeleteFileA(log.c_str());
    return result;
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    const std::string text = FileText(path);
    return {text.begin(), text.end()};
}

std::string FileText(const std::string& path)
{
    const std::optional<FileContents> contents = ReadWholeFile(path);
    return contents ? std::string(reinterpret_cast<const char*>(contents->data.get()), contents->size) : "";
}

void PutFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    PutTextFile(path, {bytes.begin(), bytes.end()});
}

void PutTextFile(const std::string& path, const std::string& text)
{
    if (!(std::ofstream{path, std::ios::binary} << text << std::flush))
        throw std::runtime_error{"Cannot write " + path};
}

std::vector<std::string> FilesHere(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator{folder})
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}
