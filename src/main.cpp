#include "platform/live/live_results.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/main_window/form_main.h"

namespace {

// The live results read the station's models; the main window only shows
// where they are served.
std::shared_ptr<void> StartLiveResults(TFormMain& main)
{
    auto live = std::make_shared<LiveResults>(main.Machine(), main.Results(), &TickCount);
    live->SetTitles(main.Settings().zeile1, main.Settings().zeile2);
    QObject::connect(&main, &TFormMain::TitlesChanged, live.get(), &LiveResults::SetTitles);
    const auto listen = [&main, server = live.get()] {
        const LiveAddress address = server->Listen(main.Settings().livePort, main.Settings().liveShared);
        main.SetLiveAddress(address.text, address.hint);
    };
    listen();
    QObject::connect(&main, &TFormMain::LiveSettingsChanged, live.get(), listen);
    return live;
}

} // namespace

int main(int argc, char* argv[])
{
    return RunChronalis(argc, argv, StartLiveResults);
}
