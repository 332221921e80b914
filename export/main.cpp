// planetenschleifen-export: the demonstration's loops as data and as a film,
// without a window. Prints the table of retrograde stretches; writes the CSV
// and the GIF on request. Exit code 0 on success, 1 when a file cannot be
// written (or an end signal stopped it), 2 for a wrong command line.
#include "console/FensterGraf.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "export/Arguments.h"
#include "export/Csv.h"
#include "export/Film.h"
#include "export/Loops.h"
#include "export/LoopTable.h"
#include "export/Steps.h"
#include "gif/Gif.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "runtime/Signals.h"

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

constexpr int FileFailed = 1;
constexpr int WrongCommandLine = 2;

void Complain(const std::string& utf8) {
    std::fprintf(stderr, "planetenschleifen-export: %s\n", utf8.c_str());
}

std::string Title(const std::string& word) {
    // The word as the shell gave it: its bytes are the terminal's already.
    std::string title = "Wort „" + word + "“: ";
    title += OuterPlanet ? "äußerer Planet (Mars)" : "innerer Planet (Venus)";
    title += WithEccentricity ? ", mit Exzentrizität" : ", ohne Exzentrizität";
    title += WithInclination ? ", mit Bahnneigung" : ", ohne Bahnneigung";
    return title;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must fail the write (EFBIG), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ctrl+C and the like end a film at the next frame, without a file left.
    runtime::CatchEndSignals();
    ExportRequest request;
    try {
        request = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ArgumentError& e) {
        Complain(e.what());
        return WrongCommandLine;
    }
    if (request.Help || request.Version) {
        std::fputs((request.Help ? HelpText() : VersionText()).c_str(), stdout);
        return 0;
    }

    ApplyPreset(request.Word);
    const OrbitModel model = MakeOrbit(OuterPlanet, WithEccentricity, WithInclination);
    const std::vector<RetrogradeStretch> stretches =
        FindRetrogradeStretches(model, OuterPlanet, 0, request.Days);
    std::fputs(LoopTable(Title(request.Word), OuterPlanet, request.Days, stretches).c_str(), stdout);
    std::fflush(stdout);

    const int steps = StepsInSpan(request.Days);
    StartConsole();
    int code = 0;
    try {
        if (!request.CsvFile.empty()) WriteCsv(request.CsvFile, model, steps);
        if (!request.GifFile.empty())
            WriteFilm({request.GifFile, request.Word, request.Width, request.Height, steps, request.Every,
                       request.Tempo, request.Keys});
    } catch (const GifWriteError& e) {
        Complain(runtime::Cp1252ToUtf8(e.what()));
        code = FileFailed;
    } catch (const FilmInterrupted& e) {
        Complain(e.what());
        code = FileFailed;
    } catch (const std::exception& e) {
        // Not expected; said plainly rather than ending without a word.
        Complain(std::string("Unerwarteter Fehler: ") + e.what());
        code = FileFailed;
    }
    // Shut-down in the reverse order of start-up.
    ShutDownStep();
    ShutDownOptions();
    ShutDownConsole();
    return code;
}
