// planetenschleifen-export: the demonstration's loops as data and as a film,
// without a window, and the real sky's loops with calendar dates. Prints the
// table of retrograde stretches; writes the CSV, the GIF and the chart on
// request. Exit code 0 on success, 1 when a file or standard output cannot
// be written (or an end signal stopped it), 2 for a wrong command line.
#include "console/FensterGraf.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "export/Arguments.h"
#include "export/ChartFiles.h"
#include "export/Csv.h"
#include "export/Film.h"
#include "export/Loops.h"
#include "export/LoopTable.h"
#include "export/ModelChart.h"
#include "export/SkyChart.h"
#include "export/SkyCsv.h"
#include "export/SkySpan.h"
#include "export/SkyTable.h"
#include "export/Steps.h"
#include "export/Targets.h"
#include "gif/Gif.h"
#include "runtime/Messages.h"
#include "runtime/Program.h"
#include "runtime/Signals.h"
#include "runtime/StandardStreams.h"

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

constexpr int FileFailed = 1;
constexpr int WrongCommandLine = 2;
constexpr const char* NoLoopForChart = "--karte: Im Zeitraum liegt keine Schleife; die Karte zeigt eine.";
const std::string ToolName = "planetenschleifen-export";

// The messages quote what the user gave: its control characters are shown, not sent to the terminal.
void Complain(const std::string& utf8) {
    std::fprintf(stderr, "%s: %s\n", ToolName.c_str(), runtime::Printable(utf8).c_str());
}

// The files the request asks for.
std::vector<OutputFile> FilesOf(const ExportRequest& request) {
    std::vector<OutputFile> files;
    if (!request.CsvFile.empty()) files.push_back({"--csv", request.CsvFile});
    if (!request.GifFile.empty()) files.push_back({"--gif", request.GifFile});
    if (!request.ChartFile.empty()) files.push_back({"--karte", request.ChartFile});
    return files;
}

// The table on standard output; exit code 1 if it cannot be written there,
// which does not keep the files from being written.
int PrintTable(const std::string& table) {
    return runtime::PrintToStandardOutput(table, ToolName) ? 0 : FileFailed;
}

std::string Title(const std::string& word) {
    // The word as the shell gave it: its bytes are the terminal's already,
    // but for control characters.
    std::string title = "Wort „" + runtime::Printable(word) + "“: ";
    title += OuterPlanet ? "äußerer Planet (Mars)" : "innerer Planet (Venus)";
    title += WithEccentricity ? ", mit Exzentrizität" : ", ohne Exzentrizität";
    title += WithInclination ? ", mit Bahnneigung" : ", ohne Bahnneigung";
    return title;
}

// Runs the writing of files; a failure is said and becomes exit code 1.
template <class Write>
int Writing(Write write) {
    try {
        write();
    } catch (const GifWriteError& e) {
        Complain(e.what());
        return FileFailed;
    } catch (const FilmInterrupted& e) {
        Complain(e.what());
        return FileFailed;
    } catch (const std::exception& e) {
        // Not expected; said plainly rather than ending without a word.
        Complain(std::string("Unerwarteter Fehler: ") + e.what());
        return FileFailed;
    }
    return 0;
}

int RealSky(const ExportRequest& request, bool tableShown) {
    const SkySpan span = FindSkySpan(request);
    const int printed = tableShown ? PrintTable(SkyLoopTable(request.Planet, span.Heading, span.Loops)) : 0;
    if (!request.ChartFile.empty() && span.Loops.empty()) {
        Complain(NoLoopForChart);
        return WrongCommandLine;
    }
    const int written = Writing([&] {
        if (!request.CsvFile.empty()) WriteSkyCsv(request.CsvFile, request.Planet, span.First, span.Last);
        if (!request.ChartFile.empty())
            WriteChart(request.ChartFile, SkyChart(request.Planet, span.Loops.front(), request.Worksheet));
    });
    return printed != 0 ? printed : written;
}

}  // namespace

int main(int argc, char** argv) {
    runtime::OpenMissingStandardStreams();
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
    if (request.Help || request.Version) return PrintTable(request.Help ? HelpText() : VersionText());
    const std::vector<OutputFile> files = FilesOf(request);
    const std::string twice = OneFileTwice(files);
    if (!twice.empty()) {
        Complain(twice);
        return WrongCommandLine;
    }
    // A file written to standard output is all that goes there.
    const bool tableShown = !AnyToStandardOutput(files);
    if (request.Sky) return RealSky(request, tableShown);

    ApplyPreset(request.Word);
    const OrbitModel model = MakeOrbit(OuterPlanet, WithEccentricity, WithInclination);
    const std::vector<RetrogradeStretch> stretches =
        FindRetrogradeStretches(model, OuterPlanet, 0, request.Days);
    const std::string title = Title(request.Word);
    const int printed = tableShown ? PrintTable(LoopTable(title, OuterPlanet, request.Days, stretches)) : 0;
    if (!request.ChartFile.empty() && stretches.empty()) {
        Complain(NoLoopForChart);
        return WrongCommandLine;
    }

    const int steps = StepsInSpan(request.Days);
    StartConsole();
    const int written = Writing([&] {
        if (!request.CsvFile.empty()) WriteCsv(request.CsvFile, model, steps);
        if (!request.GifFile.empty())
            WriteFilm({request.GifFile, request.Word, request.Width, request.Height, steps, request.Every,
                       request.Tempo, request.Keys});
        if (!request.ChartFile.empty())
            WriteChart(request.ChartFile, ModelChart(title, model, OuterPlanet, request.Days, stretches));
    });
    // Shut-down in the reverse order of start-up.
    ShutDownStep();
    ShutDownOptions();
    ShutDownConsole();
    return printed != 0 ? printed : written;
}
