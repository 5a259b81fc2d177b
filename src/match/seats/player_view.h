// An icon with a name, and the row of a result panel that is made of it.
#pragma once

#include <string>

#include "match/seats/player_info.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class PlayerView : public Component {
public:
    void SetPlayer(TexturePtr iconTexture, std::string playerName);

    Ref<Picture> icon;
    Ref<Label> nameLabel;
    bool autoSetOwn = false;  // shows the user when it starts

private:
    void Start() override;
};

// Its node also carries a RankMedalView.
class PlayerViewResult : public PlayerView {
public:
    static std::string GetRankSpriteName(GxRank rank);

    void SetPlayerInfo(const PlayerInfo& info, int playersNum);

    Ref<Sprite> rankSp;
    Ref<Node> ownMark;  // sets the user's row apart
};

}  // namespace gorvex
