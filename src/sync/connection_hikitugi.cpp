/*
 * Issues a transfer code, loads a game with one, restores a game, or sends a notice about a code.
 * The two exchanges that replace the game keep the server's verdict in answer_ while the reply is
 * read. Their OnAfterConnect lets the base class apply the collected records only when the verdict
 * is Success, and copies it to resultCode last.
 */
#include "sync/connection_hikitugi.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace gorvex {
namespace {

std::string CodeField(const std::string& hikitugiCode) {
    // The code becomes one field of a comma-separated line. An empty result throws, so no request
    // goes out without a code.
    std::string field = ProtocolText::Id(hikitugiCode);
    if (field.empty()) throw std::invalid_argument("hikitugiCode is empty");
    return field;
}

ConnectionHikitugi::Result TransferResult(const std::string& field) {
    using enum ConnectionHikitugi::Result;
    // The numbers on the wire don't follow the order of the enum: 3 is UsedCode and 4 is OwnCode,
    // so a cast would swap the two. Text that is no number counts as 0 and ends as Error.
    switch (Text::TryParseInt(field).value_or(0)) {
        case 1: return Success;
        case 2: return UnknownCode;
        case 3: return UsedCode;
        case 4: return OwnCode;
        default: return Error;
    }
}

ConnectionRestore::Result RestoreResult(const std::string& field) {
    using enum ConnectionRestore::Result;
    switch (Text::TryParseInt(field).value_or(0)) {
        case 1: return Success;
        case 2: return NoData;
        default: return Error;
    }
}

}  // namespace

void ConnectionGetHikitugiCode::SetResponse(const std::string& command, const Fields& param) {
    if (command == "@INHERIT_CREATE") hikitugiCode = ProtocolText::Id(param[1]);
}

Routine ConnectionHikitugi::Connect(std::string hikitugiCode, std::string userName) {
    if (!Address(std::move(hikitugiCode), std::move(userName))) {
        // OnBeforeConnect doesn't run on this path, so the result is set here, without any
        // exchange.
        resultCode = Result::UnknownCode;
        co_return;
    }
    co_await Connect();
}

bool ConnectionHikitugi::Address(std::string hikitugiCode, std::string userName) {
    // The protocol cannot carry such a code, so the server cannot have issued it.
    if (!ProtocolText::IsId(hikitugiCode)) return false;
    hikitugiCode_ = std::move(hikitugiCode);
    userName_ = std::move(userName);
    return true;
}

void ConnectionHikitugi::OnBeforeConnect() {
    ConnectionRestoreBase::OnBeforeConnect();
    // Both are reset, so a second run of the same object can't show the verdict of the first.
    resultCode = answer_ = Result::Error;
}

RequestLines ConnectionHikitugi::GetRequest() {
    // A comma separates fields, so one inside the name is replaced by its full-width form;
    // otherwise "a,b" would arrive as two fields.
    const std::string name = ProtocolText::Id(Text::Replace(userName_, ",", "，"));
    return {fmt::format("@COLLECTION_LOAD,{0},{1}", CodeField(hikitugiCode_), name)};
}

void ConnectionHikitugi::SetResponse(const std::string& command, const Fields& param) {
    ConnectionRestoreBase::SetResponse(command, param);
    if (command == "@COLLECTION_LOAD") answer_ = TransferResult(param[1]);
}

void ConnectionHikitugi::OnAfterConnect() {
    if (answer_ == Result::Success) ConnectionRestoreBase::OnAfterConnect();
    // This comes after the records are applied: if that throws, resultCode is still Error.
    resultCode = answer_;
}

void ConnectionRestore::OnBeforeConnect() {
    ConnectionRestoreBase::OnBeforeConnect();
    resultCode = answer_ = Result::Error;
}

void ConnectionRestore::SetResponse(const std::string& command, const Fields& param) {
    ConnectionRestoreBase::SetResponse(command, param);
    if (command == "@COLLECTION_RESTORE") answer_ = RestoreResult(param[1]);
}

void ConnectionRestore::OnAfterConnect() {
    if (answer_ == Result::Success) ConnectionRestoreBase::OnAfterConnect();
    resultCode = answer_;
}

Routine ConnectionCodeNotice::Connect(std::string hikitugiCode) {
    hikitugiCode_ = std::move(hikitugiCode);
    co_await Connect();
}

RequestLines ConnectionCodeNotice::GetRequest() {
    return {fmt::format("{0},{1}", command_, CodeField(hikitugiCode_))};
}

}  // namespace gorvex
