/*
 * Entry point: answers --help and --version on the console and otherwise runs the station, telling
 * it whether this is a smoke test and handing it StartLiveResults to start the live results for
 * the main window. The live results come back as a type-erased shared pointer, so whoever holds it
 * keeps them alive without depending on their type.
 */
#include "platform/live/live_results.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/main_window/form_main.h"

#include <cstdio>
#include <cstring>

namespace {

// The live results read the station's models; the main window only shows
// where they are served.
std::shared_ptr<void> StartLiveResults(TFormMain& main)
{
    auto live = std::make_shared<LiveResults>(main.Machine(), main.Results(), &TickCount);
    live->SetTitles(main.Settings().zeile1, main.Settings().zeile2);
    QObject::connect(&main, &TFormMain::TitlesChanged, live.get(), &LiveResults::SetTitles);
    // Captures the window by reference and the server by raw pointer; the lambda is connected with
    // live as its context, so the connection is removed once the live results are destroyed.
    const auto listen = [&main, server = live.get()] {
        const LiveAddress address = server->Listen(main.Settings().livePort, main.Settings().liveShared);
        main.SetLiveAddress(address.text, address.hint);
    };
    listen();
    QObject::connect(&main, &TFormMain::LiveSettingsChanged, live.get(), listen);
    return live;
}

const char kHelp[] = "Aufruf: chronalis [Option]\n"
                     "Zeitmessung und Wertung für 2-Phasen-Springprüfungen.\n"
                     "\n"
                     "  -h, --help        diese Hilfe zeigen\n"
                     "  -v, --version     die Version zeigen\n"
                     "      --smoke-test  starten, das Hauptfenster zeigen und gleich wieder\n"
                     "                    beenden (Prüfung nach der Installation)\n";

// Each argument after the program name must equal a name exactly; combined short flags are not
// recognised.
bool HasOption(int argc, char* argv[], const char* longName, const char* shortName = nullptr)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], longName) == 0 || (shortName && std::strcmp(argv[i], shortName) == 0))
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before any window system is asked for, so they work without a display.
    if (HasOption(argc, argv, "--help", "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (HasOption(argc, argv, "--version", "-v")) {
        std::printf("Chronalis %s\n", CHRONALIS_VERSION);
        return 0;
    }
    return RunChronalis(argc, argv, HasOption(argc, argv, "--smoke-test"), StartLiveResults);
}
