// The rows that show and change one field of the current rule set or of the settings. They write straight into the
// record; saving is left to the screen or window.
#pragma once

#include <string>
#include <vector>

#include "options/rows/reflection_param.h"
#include "options/rule_buttons.h"

namespace gorvex {

class RuleFieldDropdown;

class RuleField : public Component {
public:
    enum class ParamType { Int, Bool, Float };

    // Whether rows take the player's edits; it stays as it was last set.
    static bool changable();
    static void SetChangable(bool changable);

    ParamType paramType() const { return paramType_; }
    ParamValue value() const { return param_.param(); }
    // A rule that is switched on switches its master on too.
    void SetParam(ParamValue value);

    virtual void UpdateTitle();
    virtual bool isEnabled() const { return Obj2Bool(value()); }
    void UpdateTitleChildren();

    // The first two raise for a Float row.
    ParamValue Int2Obj(int i) const;
    int Obj2Int(ParamValue value) const;
    bool Obj2Bool(ParamValue value) const;

    std::string paramName;
    bool isConfig = false;
    std::vector<Ref<RuleField>> children;
    Event<> OnChangeParam;  // after every write, changed or not

protected:
    void Wake() override;
    void Start() override { UpdateTitle(); }
    void SetParamType(ParamType type) { paramType_ = type; }

    template <class T>
    Ref<T> Part(std::string_view path) const {
        return node().Find(path)->Get<T>();
    }

private:
    ParamType paramType_ = ParamType::Int;
    ReflectionParam param_;
    Ref<RuleField> parent_;
    Ref<ButtonRule> title_;
};

class RuleFieldBool : public RuleField {
public:
    void UpdateTitle() override;
    void OnButtonOn();
    void OnButtonOff();

private:
    void Wake() override;
    void Start() override;

    Ref<ButtonRule> buttonOn_;
    Ref<ButtonRule> buttonOff_;
};

class RuleFieldPopup : public RuleField {
public:
    void UpdateTitle() override;
    bool isEnabled() const override { return IsEnabledAllParam || RuleField::isEnabled(); }
    void OnButtonToggle();

    bool IsEnabledAllParam = false;  // for an option whose value 0 does not mean off

protected:
    void Wake() override;
    void Start() override;

private:
    Ref<ButtonRule> buttonOpen_;
    Ref<RuleFieldDropdown> dropdown_;
};

// The items 0 and 1 stand for false and true.
class RuleFieldPopupBool : public RuleFieldPopup {
public:
    bool isEnabled() const override { return true; }

private:
    void Wake() override;
};

// A volume.
class ConfigFieldSlider : public RuleField {
public:
    void OnChangeSlider(float sliderValue);

private:
    void Wake() override;
    void Start() override;

    bool initialized_ = false;
};

}  // namespace gorvex
