// One exchange with the game server: a form post of "@" command lines, answered in kind. The caller adds the
// component, awaits Connect, reads the outcome and destroys it. An exchange never retries and shows no message.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "server/protocol_text.h"

namespace gorvex {

class ConnectionBase : public Component {
public:
    static constexpr double TIME_OUT = 30;

    virtual Routine Connect();

    // The halves of Connect on either side of the transfer. Prepare gives the request, empty when it could not be
    // made; Receive handles a good reply. Each logs its failures.
    std::string Prepare();
    void Receive(const std::string& reply);

    // No good reply came. It stays false when one came that could not be handled.
    bool isError = false;

protected:
    // The fields of a reply line, the command first.
    class Fields {
    public:
        explicit Fields(std::string_view line);

        // Both raise for a field that is missing or malformed, which stops the reply there.
        const std::string& operator[](size_t index) const;
        int Int(size_t index) const;
        size_t size() const { return fields_.size(); }

    private:
        std::vector<std::string> fields_;
    };

    virtual void OnBeforeConnect() {}
    // Only after a good reply, so whatever clears queued data belongs here.
    virtual void OnAfterConnect() {}
    // Outside text goes in through ProtocolText. An error raised here is logged and fails the exchange unsent.
    virtual RequestLines GetRequest() { return {}; }
    virtual void SetResponse(const std::string& /*command*/, const Fields& /*param*/) {}

    // Consumes the lines of a block whose count is field 1 of the current line; none for a count below 1.
    std::span<const std::string> TakeBlock(const Fields& param);

private:
    std::string BuildRequest();
    void ParseResponse(const std::string& text);

    std::vector<std::string> responseList_;
    size_t responseListPos_ = 0;
};

}  // namespace gorvex
