// Files and programs outside the test: scratch folders, the source tree, and commands on the Linux host.
#pragma once

#include "common/guards.h"

#include <cstdint>
#include <string>
#include <vector>

// An empty folder that is the current directory for the object's life, and is deleted afterwards.
// Every test runs in one.
class ScratchFolder : Pinned {
public:
    ScratchFolder();
    ~ScratchFolder();
    // Ends in a backslash.
    const std::string& Path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

// The number in an environment variable.
int Setting(const char* name, int byDefault);

// The full path of a file in the source tree, such as "tests/render/gallery/shadows.png".
std::string SourceFile(const std::string& relativePath);

// The full path of a file that is left for people to look at, in the build's "artifacts" folder.
std::string ArtifactFile(const std::string& name);

// The host's name for a Windows path.
std::string HostPath(const std::string& path);

struct HostResult {
    int status;
    std::string output; // Standard output and standard error.
};

// Runs a shell command on the host, in the current directory, and waits for it.
HostResult RunHostCommand(const std::string& command);

// Empty when the file cannot be read.
std::vector<uint8_t> FileBytes(const std::string& path);
std::string FileText(const std::string& path);
void PutFile(const std::string& path, const std::vector<uint8_t>& bytes);
void PutTextFile(const std::string& path, const std::string& text);

// The names in the current directory, or in that folder, sorted.
std::vector<std::string> FilesHere(const std::string& folder = ".");
