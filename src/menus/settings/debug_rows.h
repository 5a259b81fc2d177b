// The rows of the settings screen with which testers set hearts, opponents, pictures and the server.
#pragma once

#include <string>

#include "options/rule_buttons.h"
#include "server/url_definition.h"

namespace gorvex {

// A row whose label starts out as a format with one place, for the figure that the row changes.
class ConfigFieldDebugFigure : public Component {
public:
    Ref<Label> label;

protected:
    void ShowFigure();

private:
    void Start() override;
    virtual std::string Figure() const = 0;

    std::string format_;
};

class ConfigFieldDebugHeart : public ConfigFieldDebugFigure {
public:
    void OnButtonHeartAdd();
    // Both take bought hearts while there are any.
    void OnButtonHeartUse();
    void OnButtonHeartZero();

private:
    std::string Figure() const override;
    void Take(int paid, int free);
};

class ConfigFieldDebugHeartCase : public ConfigFieldDebugFigure {
public:
    void OnButtonPlus() { Add(1); }
    void OnButtonMinus() { Add(-1); }
    void OnButtonReset();

private:
    std::string Figure() const override;
    void Add(int count);
};

class ConfigFieldDebugNpcLevel : public ConfigFieldDebugFigure {
public:
    void OnButtonPlus() { Step(true); }
    void OnButtonMinus() { Step(false); }
    void OnButtonReset();

private:
    std::string Figure() const override;
    void Step(bool up);
};

class ConfigFieldDebugCollection : public ConfigFieldDebugFigure {
public:
    void OnButtonPlus();
    void OnButtonComplete();
    void OnButtonOpenLimited();

private:
    std::string Figure() const override;
};

// Choosing a server ends the app, so that the next start uses it from the beginning.
class ConfigFieldDebugDevURL : public Component {
public:
    void OnButtonProd() { Choose(URLDefinition::Env::Production); }
    void OnButtonDev() { Choose(URLDefinition::Env::Development); }

    Ref<ButtonRule> buttonProd;
    Ref<ButtonRule> buttonDev;

private:
    void Start() override;
    void Choose(URLDefinition::Env env);
    void ShowChoice();
};

}  // namespace gorvex
