// The opening that the title plays once a run: cards rush to the centre, light up, burst into the logo and fly back,
// and the menu slides into place.
#pragma once

#include <vector>

#include "platform/ui/sprite.h"

namespace gorvex {

class TitleControl;

class TitleOpeningCard : public Component {
public:
    static void Template(Node& root);

    void SetOrg(const Widget& widget);
    void SetDepth(int depth);
    void MoveTo(Vec3 position);
    void MoveToStart();
    void SetGlow(bool value);

    Ref<Sprite> card;
    Ref<Widget> add1;  // a halo and a glare over the card
    Ref<Widget> add2;

private:
    void ShowSprite(const std::string& name);

    Vec3 posStart_{0, 0, 0};
    Vec3 rotStart_{0, 0, 0};
};

// It plays with the title's own backdrop, logo and menu, and leaves them as it found them.
class TitleOpening : public Component {
public:
    static constexpr float outsideOffset = 1;  // in half screen heights

    Routine Anime();

    Layout cardOrg = TitleOpeningCard::Template;
    Vec3 centre{0, 0, 0};
    Ref<Widget> bg;
    int cardNum = 12;
    Ref<Node> logo;
    Ref<Node> logoFlash;
    Ref<Node> menuRoot;
    float waitAnimeLogo = 0.1f;
    float waitAnimeOutside = 0.5f;
    float waitAnimeLogoFlash = 0.2f;
    float waitAnimeMenu = 0.1f;

private:
    void CreateCards();
    Routine AnimeCardToCenter();
    Routine SlideMenuIn();
    void ScatterCards();
    void SetGlow(bool value);
    void ShowSideCards(bool show);

    Ref<TitleControl> ctl_;
    std::vector<Ref<TitleOpeningCard>> cards_;
    std::vector<Ref<TitleOpeningCard>> cardsDelete_;  // those that came from outside the screen
};

}  // namespace gorvex
