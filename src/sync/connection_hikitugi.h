// The exchanges of the transfer code: issuing one, taking a game over with it, and restoring this device's own game.
#pragma once

#include <string>

#include "sync/connection_restore_base.h"

namespace gorvex {

class ConnectionGetHikitugiCode : public ConnectionBase {
public:
    std::string hikitugiCode;  // empty when none came

protected:
    RequestLines GetRequest() override { return {"@INHERIT_CREATE"}; }
    void SetResponse(const std::string& command, const Fields& param) override;
};

class ConnectionHikitugi : public ConnectionRestoreBase {
public:
    enum class Result { Error, Success, UnknownCode, OwnCode, UsedCode };

    using ConnectionBase::Connect;
    Routine Connect(std::string hikitugiCode, std::string userName);
    // What Connect sends; false for a code that the protocol cannot carry.
    bool Address(std::string hikitugiCode, std::string userName);

    // Error until the whole reply has been read and applied.
    Result resultCode = Result::Error;

protected:
    void OnBeforeConnect() override;
    RequestLines GetRequest() override;
    void SetResponse(const std::string& command, const Fields& param) override;
    void OnAfterConnect() override;

private:
    std::string hikitugiCode_;
    std::string userName_;
    Result answer_ = Result::Error;
};

class ConnectionRestore : public ConnectionRestoreBase {
public:
    enum class Result { Error, Success, NoData };

    // Error until the whole reply has been read and applied.
    Result resultCode = Result::Error;

protected:
    void OnBeforeConnect() override;
    RequestLines GetRequest() override { return {"@COLLECTION_RESTORE"}; }
    void SetResponse(const std::string& command, const Fields& param) override;
    void OnAfterConnect() override;

private:
    Result answer_ = Result::Error;
};

// An exchange that tells the server one thing about a code and expects nothing back.
class ConnectionCodeNotice : public ConnectionBase {
public:
    using ConnectionBase::Connect;
    Routine Connect(std::string hikitugiCode);

protected:
    explicit ConnectionCodeNotice(std::string command) : command_(std::move(command)) {}

    RequestLines GetRequest() override;

private:
    std::string command_;
    std::string hikitugiCode_;
};

// Uses the code up.
class ConnectionHikitugiSuccess : public ConnectionCodeNotice {
public:
    ConnectionHikitugiSuccess() : ConnectionCodeNotice("@COLLECTION_LOAD_SUCCESS") {}
};

// A debug aid: makes a used code good again.
class ConnectionResetHikitugiCode : public ConnectionCodeNotice {
public:
    ConnectionResetHikitugiCode() : ConnectionCodeNotice("@COLLECTION_LOAD_RESET") {}
};

}  // namespace gorvex
