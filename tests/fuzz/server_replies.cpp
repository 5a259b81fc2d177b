// The game server's replies: the line protocol with its counted blocks, as the exchanges of a start, an upload, a
// restore and a transfer read it and apply it to the player's state.
//
// Input: a byte that picks the exchange, then the reply's text.
#include <array>
#include <type_traits>

#include "fresh_run.h"
#include "fuzz_input.h"
#include "sync/connection_boot.h"
#include "sync/connection_hikitugi.h"
#include "sync/connection_sned_game_data.h"

namespace gorvex::fuzz {
namespace {

template <class Exchange>
void Answer(std::string_view reply) {
    Exchange& exchange = Driver().root().AddChild("Exchange").Add<Exchange>();
    if constexpr (std::is_same_v<Exchange, ConnectionHikitugi>) exchange.Address("ABCDEF123456", "name");
    // The request comes first, because some exchanges mark what they send and clear it after a good reply.
    if (exchange.Prepare().empty()) return;
    exchange.Receive(std::string(reply));
}

const std::array<void (*)(std::string_view), 6> exchanges = {
    Answer<ConnectionBoot>,     Answer<ConnectionSnedGameData>,    Answer<ConnectionRestore>,
    Answer<ConnectionHikitugi>, Answer<ConnectionGetHikitugiCode>, Answer<ConnectionHikitugiSuccess>,
};

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    fuzz::Input input(data, size);
    const auto answer = fuzz::exchanges[input.Choice(fuzz::exchanges.size())];
    fuzz::Driver();
    answer(input.RestText());
    fuzz::EndRun();
    return 0;
}
