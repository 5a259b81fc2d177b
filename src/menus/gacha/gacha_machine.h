// The capsule machine: its body rises while the capsules drop in, the lever turns the floor under them, one capsule
// rolls out to the front and opens, and the picture grows out of it into its place. The machine is 3D: the capsules
// are rigid bodies, seen through the camera on the machine's node and drawn as sprites, nearest last.
#pragma once

#include <string>
#include <vector>

#include "kit/fade.h"
#include "kit/global_data.h"
#include "menus/collection/collection_detail_item_view.h"
#include "menus/gacha/gacha_lever.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/mesh.h"
#include "progress/collection_manager.h"

namespace gorvex {

// What gives a capsule, or a half of one, its colour.
class CapsuleRenderer : public Component {
public:
    void SetMaterial(const std::string& material);
    const std::string& material() const { return material_; }

    std::string prefix = "capsule_";  // the sprite is prefix + material

private:
    std::string material_;
};

// A capsule's rigid body. Its view, a flat picture in the machine's layer of capsules, follows it on the screen.
class GachaBall : public Component {
public:
    static constexpr float radius = 40;

    // The nearest capsules draw last, within depths 0 to this.
    static constexpr int depthRange = 40;

    Ref<Node> view;  // unturned, so that its gloss stays where the light is
    Ref<Node> shell;
    Ref<CapsuleRenderer> renderer;
    float nearZ = -500;  // the depths of the machine, from the camera's side to the back
    float farZ = 300;

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // Follows its body and the camera, which say for themselves when they move.
    Wakeup NextWork() override { return Wakeup::Never(); }
};

class GachaMachine : public Component {
public:
    static constexpr float moveupOffset = -700;
    static constexpr float moveupSpeed = 700;  // a second
    static constexpr float ballPitch = 100;

    // Plays the whole sequence for the drawn picture; ends with the picture in its place and the machine hidden.
    Routine Open(CollectionManager::Item* item, bool isBonus);

    // Of the capsule with this number in the spawn grid.
    static Vec3 GridOffset(int i);

    Ref<Node> moveRoot;
    std::vector<std::string> materials;
    Layout ballTemplate;  // its root is hidden and carries a GachaBall
    Ref<Node> ballSpawn;
    int ballNum = 15;
    Ref<GachaLever> lever;
    Ref<Node> ballDrop;
    Ref<Node> ballFinish;
    Ref<Node> ballDummyDrop;
    Ref<Node> ballOpen;
    Ref<Fade> fadeOverMachine;
    Ref<Node> gachaOpen;
    Ref<ClipPlayer> gachaOpenAnime;
    std::string seOpenBall = "se_open_ball";
    Ref<CollectionDetailItemView> itemView;
    Ref<Widget> itemViewWidget;
    Ref<Node> textBonus;

    bool canMoveUp() const { return canMoveUp_; }
    const std::vector<Ref<Node>>& balls() const { return balls_; }

private:
    void Wake() override;
    void PhysicsStep() override;
    Wakeup NextWork() override { return canMoveUp_ ? Wakeup::Now() : Wakeup::Never(); }

    void SetRandomLook(Node& ball) const;
    Routine MoveUp();
    Routine DropBall();
    Routine OpenBall();
    // Puts the opening capsule where the rolled one came to rest, at the size it was seen there.
    void PlaceOpening() const;

    const GlobalData::Config* config_ = nullptr;
    CollectionManager::Item* item_ = nullptr;
    std::vector<Ref<Node>> balls_;
    bool canMoveUp_ = false;
};

}  // namespace gorvex
