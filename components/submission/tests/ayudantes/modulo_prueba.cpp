// A stand-in print module for the run tests. First argument: what to do.
//   bien <file> [args...]  writes every argument after the mode into <file>, one a line; status 0
//   estado <n>             ends with status n
//   senal                  ends by SIGKILL
//   nada                   ends with status 0 and writes nothing
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    if (std::strcmp(argv[1], "bien") == 0 && argc >= 3) {
        std::FILE* f = std::fopen(argv[2], "w");
        if (!f) return 65;
        for (int i = 2; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
        std::fclose(f);
        return 0;
    }
    if (std::strcmp(argv[1], "estado") == 0 && argc >= 3) return std::atoi(argv[2]);
    if (std::strcmp(argv[1], "senal") == 0) {
        std::raise(SIGKILL);
        return 66;
    }
    if (std::strcmp(argv[1], "nada") == 0) return 0;
    return 64;
}
