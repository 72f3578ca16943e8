// The entry points that libFuzzer calls.
#include "tests/fuzz/fuzz.h"

#include <cstdlib>
#include <fstream>

void Check(bool holds, const char* claim)
{
    if (holds)
        return;
    std::fprintf(stderr, "Does not hold: %s\n", claim);
    std::abort();
}

Bytes OutputOf(const std::string& command)
{
    FILE* const pipe = popen(command.c_str(), "r");
    Check(pipe, "a shell can be started");
    Bytes output;
    // An int keeps EOF apart from the byte 0xFF, which a signed char would mistake for the end.
    for (int byte; (byte = std::fgetc(pipe)) != EOF;)
        output.push_back(static_cast<uint8_t>(byte));
    // The shell starts even if the command does not exist; that shows only in the exit status or
    // as empty output.
    Check(pclose(pipe) == 0 && !output.empty(), command.c_str());
    return output;
}

// Puts the seeds into the folder that LUMIVANE_SEEDS names, if it is set.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* const folder = std::getenv("LUMIVANE_SEEDS");
    int count = 0;
    // Without a folder MakeSeeds is not called, so ordinary runs need none of the commands it
    // starts.
    for (const Bytes& seed : folder ? MakeSeeds() : std::vector<Bytes>{}) {
        std::ofstream file{Format("%s/seed-%d", folder, ++count), std::ios::binary};
        file.write(reinterpret_cast<const char*>(seed.data()), std::ssize(seed));
        Check(file.good(), "the seeds can be written");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Comes first, because the picture targets ignore their argument and read files.
    SetFileContents({data, size});
    Fuzz({data, size});
    return 0;
}
