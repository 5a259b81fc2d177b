// A seat on the table: name, icon, level, whose turn it is, the pass sign, the rank and the hand. Each table layout
// has its own kind. A panel rests at the origin of its parent.
#pragma once

#include <string>

#include "match/cards/tefuda_view.h"
#include "match/seats/player_info.h"
#include "platform/ui/label.h"

namespace gorvex {

class PlayerInfoView : public Component {
public:
    enum class Sign { None, Pass, Skip };

    const PlayerInfoPtr& playerInfo() const { return playerInfo_; }
    // With the animation, another opponent's record slides the panel out and back in.
    void SetPlayerInfo(PlayerInfoPtr info, bool withAnime);
    void ClearPlayerInfo();
    bool isWait() const { return !playerInfo_; }

    int playerNum() const { return playerNum_; }
    int playerNumZenkai() const { return playerNumZenkai_; }
    void SetPlayerNum(int playerNum, int playerNumZenkai);
    GxRank rank() const { return rank_; }
    void SetRank(GxRank rank, GxRank rankZenkai, bool skip);
    void SetRank(const GxGame& game, bool skip);

    Sign sign() const { return sign_; }
    void SetSign(Sign sign);
    void SetCursor(bool isCurrent);

    virtual void OnStartRound();
    // lastView is the panel of the turn before, or none.
    virtual void OnStartTurn(TweenList& animeTweens, const Ref<PlayerInfoView>& lastView);
    void OnEndTurn(TweenList& animeTweens, bool changeCurrentPlayer);

    MyTween& AnimeOut();
    void SkipAnime();
    bool tweening() const;
    std::string ToStringDebug() const;

    bool isUser = false;
    Ref<TefudaView> tefuda;
    Ref<Sprite> signSprite;
    Ref<Label> labelName;
    Ref<Label> labelLevel;
    Ref<Node> levelRoot;
    Ref<Picture> icon;  // may be none
    Ref<Sprite> soptlight;
    Vec2 posOutside{0, 0};
    bool hiSpeed = false;

protected:
    void Wake() override;
    virtual void UpdateCursor(bool isCurrent) = 0;
    virtual void UpdateSign(Sign sign) = 0;
    virtual void UpdateRank(GxRank rank, GxRank rankZenkai, bool skip) = 0;

    float Timed(float seconds) const { return hiSpeed ? seconds / 2 : seconds; }
    // A new tween without the handlers of the one that it replaces, which might hide the node.
    static MyTween& Retween(AnyNode target, float duration);
    static void HideAfter(MyTween& tween);

private:
    void Refresh();

    PlayerInfoPtr playerInfo_;
    GxRank rank_ = GxRank::NONE;
    int id_ = PlayerInfo::ownId;  // of the record drawn last
    bool inAnime_ = false;
    int playerNum_ = 0;
    int playerNumZenkai_ = 0;
    Sign sign_ = Sign::None;
};

}  // namespace gorvex
