/*
 * Builds the node tree of the prize machine scene and hands the parts to GachaControl,
 * GachaMachine and GachaLever, which drive them afterwards. The machine has its own camera: rigid
 * bodies for floor, walls, chute and capsules carry the physics, while sprites in a fixed depth
 * order make up most of the picture. GachaLayout builds the machine first, then the result, and
 * links the two once both exist; the other views follow on the same screen. Several parts of later
 * stages start inactive and wait for the controllers to switch them on.
 */
#include <cmath>

#include <glm/trigonometric.hpp>

#include "kit/parts/backkey_binding.h"
#include "kit/screen_layout.h"
#include "menus/collection/picture_layout.h"
#include "menus/gacha/gacha_control.h"
#include "options/button_share.h"
#include "platform/graphics/resources.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "gacha";
// Put before an entry of capsuleColours, this spells a sprite name such as capsule_ruby, so a new
// colour needs sprites to match.
constexpr char capsulePrefix[] = "capsule_";
const std::vector<std::string> capsuleColours{"ruby", "sapphire", "emerald", "gold", "amethyst", "pearl"};

// The eye of the machine's camera, and so the machine's origin, in the world.
constexpr Vec2 machineAt{0, 130};
// Where the picture grows to out of the capsule, and where it then rests.
constexpr Vec2 stageAt{0, 240};
// Relative to stageAt, which makes the resting place {0, 210} on the screen.
constexpr Vec2 pictureAt{0, -30};
constexpr float pictureScale = 1.2f;

// In the machine's space. The glass globe stands on the velvet base; the floor turns at the bottom of the globe.
constexpr Vec2 globeAt{0, -20};
// Shared by Floor and Walls: the turntable's top and the lower edge of the panes both lie at this
// height, so they move together.
constexpr float floorTop = -150;
constexpr float chamberRadius = 190;
// 270 above the floor and 130 below the top of the panes, which end at 250, so capsules start
// inside the walls.
constexpr Vec3 spawnAt{0, 120, 0};
// The dummy capsule, the rolled capsule and the chute take their places from this point, so moving
// it moves the three together.
constexpr Vec3 outletAt{-128, -352, -40};
constexpr Vec3 finishAt{0, -210, -250};
constexpr Vec2 leverAt{-14, -354};

// Widget depths in the machine's panel, back to front.
namespace depth {
constexpr int globeBack = 0;
constexpr int floor = 2;
constexpr int capsules = 10;  // and up to twice GachaBall::depthRange above
// The capsules have to end below this, or they would be drawn over the glass: from 10 up, a
// depthRange of 44 reaches 98. The globe's cap takes the next depth, 101, and the base follows at
// 102.
constexpr int globeFront = 100;
constexpr int base = 102;
constexpr int outlet = 104;
constexpr int lever = 106;
constexpr int veil = 110;
constexpr int rolled = 112;
constexpr int effect = 200;
// Above the effect, so that the halves of the capsule stay in front of the rays and the flash.
constexpr int opening = 210;
constexpr int caption = 230;
}  // namespace depth

// Shared by the capsules in the globe and the one that is rolled out. The shape is left empty here
// and filled in on a copy in Capsule, where the ball's radius is used.
constexpr BodySpec capsuleBody{.shapes = {},
                               .mass = 1,
                               .drag = 0.1f,
                               .angularDrag = 0.4f,
                               .friction = 0.5f,
                               .bounciness = 0.3f,
                               .rollingFriction = 2};

// The body in the machine, and its picture in the given layer, hidden until the body is shown.
void Capsule(Node& root, const Ref<Node>& layer) {
    const auto view = ui::Container(layer, {.name = root.name + "View", .size = {84, 84}, .active = false});
    const auto shell = ui::Sprite(view, {.name = "Shell", .atlas = atlas, .sprite = "capsule_ruby"});
    ui::Sprite(view, {.name = "Shine", .atlas = atlas, .sprite = "capsule_shine", .depth = 1});
    auto& renderer = shell->node().Add<CapsuleRenderer>();
    renderer.prefix = capsulePrefix;

    BodySpec spec = capsuleBody;
    spec.shapes = {Shape::Sphere(GachaBall::radius)};
    root.Add<RigidBody>(spec);
    auto& ball = root.Add<GachaBall>();
    // Body and picture are separate nodes under different parents, so the picture does not follow
    // the body through the tree. The ball gets these links to reach it.
    ball.view = view->node();
    ball.shell = shell->node();
    ball.renderer = renderer;
}

// The walls of the globe: eight panes around the floor, high enough that no capsule is thrown out.
void Walls(AnyNode moveRoot) {
    constexpr int panes = 8;
    constexpr float height = 400;
    constexpr float thickness = 40;
    BodySpec spec{.motion = BodySpec::Motion::Kinematic, .friction = 0.2f, .bounciness = 0.2f};
    // The side of an octagon measured at the panes' outer faces, 230 from the centre: 2 * 230 *
    // tan(22.5°) is about 190.5. The 8 on top makes neighbouring panes overlap, so that no gap
    // opens at a corner.
    const float width = 2 * (chamberRadius + thickness) * std::tan(glm::radians(180.f / panes)) + 8;
    for (int i = 0; i < panes; ++i) {
        const float turn = 360.f / panes * static_cast<float>(i);
        // The middle of the pane's thickness: 190 + 20 = 210 puts the inner face exactly at
        // chamberRadius and the outer one at 230.
        const float r = chamberRadius + thickness / 2;
        // For i = 2 the turn is 90 degrees and the pane stands at {210, 50, 0}, reaching from -150
        // to 250 in height. The box gets the same turn about the vertical axis, so its thin side
        // points at the centre.
        const Vec3 at{r * std::sin(glm::radians(turn)), floorTop + height / 2, r * std::cos(glm::radians(turn))};
        spec.shapes.push_back(Shape::Box({width, height, thickness}, at, {0, turn, 0}));
    }
    moveRoot->AddChild("Walls").Add<RigidBody>(spec);
}

// The turntable under the capsules, with two ribs across it that stir them, and its top seen through the camera.
Ref<Node> Floor(AnyNode moveRoot) {
    constexpr float thickness = 200;
    constexpr float rib = 34;
    Node& floor = moveRoot->AddChild("Floor");
    // The node's origin lies on the turntable's top surface. The cylinder is therefore shifted
    // down by half its thickness, while the ribs are shifted up by half their height and stand on
    // the surface. GachaLever turns this node, so the shapes and the disc turn together about the
    // centre.
    floor.SetLocalPosition(Vec3{0, floorTop, 0});
    // The cylinder is 6 wider than the chamber and reaches under the middle of each pane. The ribs
    // are 370 long, so each end stays 5 short of the 190 where the panes begin and does not run
    // into them as the floor turns.
    floor.Add<RigidBody>(BodySpec{.motion = BodySpec::Motion::Kinematic,
                                  .shapes = {Shape::Cylinder(chamberRadius + 6, thickness, {0, -thickness / 2, 0}),
                                             Shape::Box({2 * chamberRadius - 10, rib, 28}, {0, rib / 2, 0}),
                                             Shape::Box({28, rib, 2 * chamberRadius - 10}, {0, rib / 2, 0})},
                                  .friction = 0.7f,
                                  .bounciness = 0.2f});

    auto& disc = floor.AddChild("Disc").Add<Mesh>();
    disc.depth = depth::floor;
    disc.SetQuad(*Resources::LoadAtlas(atlas), "floor_disc", 2 * chamberRadius);
    const float r = chamberRadius;
    // The quad lies flat at height 0 of the floor instead of facing the screen. The eye is on the
    // negative z side, so the first two corners are the far edge and the last two the near one;
    // their order has to stay in step with SetQuad's.
    disc.vertices = {{-r, 0, r}, {r, 0, r}, {-r, 0, -r}, {r, 0, -r}};
    return floor;
}

// The slide in front of the outlet, with a lip at its end where the rolled capsule stops.
void Chute(AnyNode moveRoot) {
    // The slide is 220 long around z = -130, so it begins behind the outlet's z of -40. The lip
    // stands 118 in front of its centre, at z = -248, and rises from -447 to -357, high enough to
    // hold a capsule that comes down the slope.
    const Vec3 at{outletAt.x, outletAt.y - 60, -130};
    moveRoot->AddChild("Chute").Add<RigidBody>(BodySpec{
        .motion = BodySpec::Motion::Kinematic,
        .shapes = {Shape::Box({110, 20, 220}, at, {-14, 0, 0}), Shape::Box({110, 90, 20}, at + Vec3{0, 10, -118})},
        .friction = 0.4f,
        .bounciness = 0.1f});
}

Ref<GachaLever> Lever(AnyNode moveRoot) {
    Node& root = moveRoot->AddChild("LeverRoot");
    auto& lever = root.Add<GachaLever>();
    // The ghost shares the handle's place and lies one depth behind it. It shows the pull as a
    // hint, so it starts hidden and has no collider of its own.
    lever.ghost = ui::Sprite(root, {.name = "Ghost",
                                    .at = leverAt,
                                    .atlas = atlas,
                                    .sprite = "lever_knob",
                                    .color = Color::Hex(0xFFF3C4, 0.45f),
                                    .blend = Blend::Add,
                                    .depth = depth::lever,
                                    .active = false})
                      ->node();
    const auto handle = ui::Sprite(
        root, {.name = "Lever", .at = leverAt, .atlas = atlas, .sprite = "lever_knob", .depth = depth::lever + 1});
    // The touch area is 20 larger each way than the usual touch size, which makes the knob easier
    // to catch. GachaLever's Wake needs this collider, as well as lever and floor, so they must be
    // in place before it runs.
    handle->node().Add<Collider>(Vec2{theme::touchSize + 20, theme::touchSize + 20});
    lever.lever = handle->node();
    return lever;
}

Ref<Node> Body(Node& machineRoot, GachaMachine& machine) {
    const auto moveRoot = ui::Group(machineRoot, {.name = "Body"});
    ui::Sprite(moveRoot, {.at = globeAt, .atlas = atlas, .sprite = "globe_back", .depth = depth::globeBack});
    Walls(moveRoot);
    machine.lever = Lever(moveRoot);
    machine.lever->floor = Floor(moveRoot);
    Chute(moveRoot);
    ui::Sprite(moveRoot, {.at = globeAt, .atlas = atlas, .sprite = "globe_front", .depth = depth::globeFront});
    // Anchored by its lower edge at 200, so a taller cap grows upwards and keeps its seat on the
    // globe. The base below is anchored by its top edge for the same reason.
    ui::Sprite(moveRoot, {.at = {0, globeAt.y + 220},
                          .atlas = atlas,
                          .sprite = "globe_cap",
                          .pivot = Pivot::bottom,
                          .depth = depth::globeFront + 1});
    ui::Sprite(moveRoot,
               {.at = {0, -236}, .atlas = atlas, .sprite = "base", .pivot = Pivot::top, .depth = depth::base});
    machine.ballDummyDrop = ui::Sprite(moveRoot, {.name = "DummyDrop",
                                                  .at = {outletAt.x, outletAt.y - 4},
                                                  .atlas = atlas,
                                                  .sprite = "capsule_pearl",
                                                  .depth = depth::outlet})
                                ->node();
    return moveRoot;
}

// The two halves fly apart; the picture comes out between them.
Ref<Node> Opening(AnyNode parent) {
    const auto root = ui::Container(parent, {.name = "BallOpen", .depth = depth::opening, .active = false});
    // The clip squashes this, while the machine sizes the root to the capsule it replaces.
    const Ref<Node> halves = ui::Group(root, {.name = "Halves"});
    // Both halves start with the whole ruby capsule as their sprite; the prefix given to the
    // renderer is what tells top from bottom.
    const auto half = [&halves](const char* name, const char* prefix) {
        const auto sprite = ui::Sprite(halves, {.name = name, .atlas = atlas, .sprite = "capsule_ruby"});
        sprite->node().Add<CapsuleRenderer>().prefix = prefix;
        return Ref<Node>(sprite->node());
    };
    const Ref<Node> bottom = half("Bottom", "capsule_bottom_");
    const Ref<Node> top = half("Top", "capsule_top_");
    // The squash comes first, 1.18 wide by 0.84 high at 0.1 seconds, and springs back by 0.2. From
    // 0.12 to 0.7 the halves part and tilt, fading between 0.45 and 0.9. Squash and flight sit on
    // different nodes, so they combine where they overlap instead of overwriting each other.
    root->node().Add<ClipPlayer>().Add(
        {.name = "Take 003",
         .tracks = {{.node = top,
                     .position = {{0, {0, 0}}, {0.12f, {0, -4}}, {0.7f, {-46, 140}, Ease::Out}},
                     .angle = {{0.12f, 0}, {0.7f, 38, Ease::Out}},
                     .alpha = {{0.45f, 1}, {0.9f, 0}}},
                    {.node = bottom,
                     .position = {{0, {0, 0}}, {0.12f, {0, 4}}, {0.7f, {40, -96}, Ease::Out}},
                     .angle = {{0.12f, 0}, {0.7f, -24, Ease::Out}},
                     .alpha = {{0.45f, 1}, {0.9f, 0}}},
                    {.node = halves, .stretch = {{0, {1, 1}}, {0.1f, {1.18f, 0.84f}}, {0.2f, {1, 1}, Ease::Back}}}}});
    return root->node();
}

// Rays, a flash and sparks around the opening capsule.
Ref<Node> OpenEffect(AnyNode parent, GachaMachine& machine) {
    const auto root = ui::Container(parent, {.name = "GachaOpen", .depth = depth::effect, .active = false});
    // Fully clear from the start, since the clip's alpha tracks hold 0 up to 0.33 seconds and
    // nothing should show before then.
    const Color clear = theme::giltLight.WithAlpha(0);
    const auto rays =
        ui::Sprite(root, {.name = "Rays", .atlas = atlas, .sprite = "open_rays", .color = clear, .blend = Blend::Add});
    const auto flash =
        ui::Sprite(root, {.name = "Flash", .size = {520, 520}, .sprite = "glow", .color = clear, .blend = Blend::Add});
    // The burst must not go off when the root is switched on, so playOnEnable is false and the
    // clip's event at 0.36 seconds fires it, just as the flash nears its peak at 0.42.
    const auto sparks = ui::Particles(root, {.colors = {theme::giltLight, theme::gilt, Color::Hex(0xFFB8C8)},
                                             .burst = 60,
                                             .playOnEnable = false,
                                             .area = {60, 60},
                                             .life = {0.8f, 1.6f},
                                             .size = {16, 44},
                                             .speed = {220, 760},
                                             .spin = {-200, 200},
                                             .gravity = {0, -300},
                                             .drag = 2,
                                             .endScale = 0.3f,
                                             .fadeIn = 0,
                                             .depth = 1});
    auto& anime = root->node().Add<ClipPlayer>();
    anime.Add({.name = "GachaOpen",
               .tracks = {{.node = rays->node(),
                           .angle = {{0, 0}, {2.3f, -40}},
                           .scale = {{0.33f, 0.25f}, {0.9f, 0.85f, Ease::Out}},
                           .alpha = {{0.33f, 0}, {0.5f, 0.32f}, {1.6f, 0.2f}, {2.3f, 0}}},
                          {.node = flash->node(),
                           .scale = {{0.33f, 0.4f}, {0.6f, 1.6f, Ease::Out}},
                           .alpha = {{0.33f, 0}, {0.42f, 1}, {1.2f, 0}}}},
               .events = {{0.36f, [sparks] { sparks->Play(); }}}});
    machine.gachaOpen = root->node();
    machine.gachaOpenAnime = anime;
    return root->node();
}

Ref<GachaMachine> Machine(AnyNode parent) {
    const auto panel = ui::Panel(parent, {.name = "Machine", .depth = 1});
    // Shown from the start, so that the notice of a first visit opens over the machine standing empty; it sinks out
    // of sight and rises again once the capsules drop.
    Node& root = *ui::Group(panel, {.name = "GachaMachine", .at = machineAt});
    auto& camera = root.Add<Camera>();
    // A length at the depth of the globe's centre is seen at its own size.
    camera.eye = {0, 0, -World::current().viewSize().y / 2 / std::tan(glm::radians(camera.fieldOfView) / 2)};
    auto& machine = root.Add<GachaMachine>();
    machine.materials = capsuleColours;

    machine.moveRoot = Body(root, machine);
    const auto capsules = ui::Container(root, {.name = "Capsules", .depth = depth::capsules});
    const Ref<Node> layer = capsules->node();
    // This is a recipe and not a node: each call dresses the node it is given and puts the picture
    // into the shared layer. The layer is captured by value, because the function outlives the
    // local variable.
    machine.ballTemplate = [layer](Node& ball) {
        ball.SetActive(false);
        Capsule(ball, layer);
    };
    machine.ballSpawn = root.AddChild("BallSpawn");
    machine.ballSpawn->SetLocalPosition(spawnAt);

    // The veil lies over the machine and its lever but below the rolled capsule, so the machine
    // darkens while that capsule stays bright.
    const auto veil = ui::Fill(root, {.name = "Veil", .color = theme::ink.WithAlpha(0), .depth = depth::veil});
    veil->SetActive(false);
    machine.fadeOverMachine = veil->node().Add<Fade>();
    machine.fadeOverMachine->fade = veil;
    machine.fadeOverMachine->alphaOut = 0.8f;
    machine.fadeOverMachine->timeOut = 0.5f;

    const auto rolled = ui::Container(root, {.name = "Rolled", .depth = depth::rolled});
    Node& drop = machine.moveRoot->AddChild("BallDrop");
    drop.SetLocalPosition(outletAt);
    // The body belongs to the machine's moving part, but its picture goes into the Rolled
    // container above the veil. BallFinish hangs under the same parent as the body, so their local
    // positions can be compared directly.
    Capsule(drop, rolled->node());
    drop.SetActive(false);
    machine.ballDrop = drop;
    machine.ballFinish = machine.moveRoot->AddChild("BallFinish");
    machine.ballFinish->SetLocalPosition(finishAt);

    OpenEffect(root, machine);
    machine.ballOpen = Opening(root);
    const float bottom = -World::current().viewSize().y / 2;
    // Keeps the caption 150 above the lower edge, but no lower than -540 on tall screens. A view
    // 1136 high gives -418, and one 1600 high gives -540 in place of -650. The parent group is
    // offset by machineAt, so that is taken off again: -418 becomes -548.
    machine.textBonus = ui::Sprite(root, {.name = "TextBonus",
                                          .at = Vec2{0, std::max(bottom + 150, -540.f)} - machineAt,
                                          .atlas = atlas,
                                          .sprite = "text_bonus",
                                          .depth = depth::caption,
                                          .active = false})
                            ->node();
    return machine;
}

void Buttons(AnyNode parent, GachaControl& control) {
    constexpr Vec2 size{256, 84};
    constexpr float left = -142;
    constexpr float right = 142;
    const auto button = [&](AnyNode at, const char* name, Vec2 position, const char* face, const char* text,
                            void (GachaControl::*onClick)()) {
        // The handler is bound to the control's address, so the control has to live as long as its
        // buttons. Both sit in the same scene tree.
        return ui::Button(at, {.name = name, .at = position, .size = size, .face = face, .text = text},
                          std::bind_front(onClick, &control));
    };
    button(parent, "Kaisetu", {left, -306}, "button_green", "解説", &GachaControl::OnButtonKaisetu);
    ui::Button(parent, {.name = "Zoom", .at = {80, -306}, .size = {84, 84}, .face = "round_zoom"},
               [&control] { control.OnTapItem(); });
    // The factor 1.05 takes a width of 80 to 84, the size of the zoom button beside it.
    ui::ShareButton(parent, {204, -306}, [&control] { control.OnButtonSNS(); })->node().SetLocalScale(84.f / 80);
    button(parent, "Title", {left, -404}, "button_blue", "タイトルへ", &GachaControl::OnButtonTitle);
    control.rootNext = ui::Group(parent, {.name = "ToNext"});
    button(control.rootNext, "Next", {right, -404}, "button_ruby", "次のラウンドへ", &GachaControl::OnButtonNext);
    // Next and Bonus stand in the same place, each in a group of its own. ShowResult turns on one
    // group and turns off the other, so they never cover each other there.
    control.rootBounus = ui::Group(parent, {.name = "ToBonus", .active = false});
    const auto bonus =
        button(control.rootBounus, "Bonus", {right, -404}, "button_ruby", "ボーナス", &GachaControl::OnButtonBonus);
    ui::Sprite(bonus, {.at = {106, 30}, .sprite = "sparkle", .scale = 0.7f});
}

void Result(AnyNode parent, GachaControl& control) {
    // The picture hangs on the stage and not in the result panel, so it stays in view when
    // ShowKaisetu hides that panel.
    const auto stage = ui::Group(parent, {.name = "Stage", .at = stageAt});
    control.itemView = ui::FramedPicture(stage, {.at = pictureAt, .scale = pictureScale, .active = false},
                                         [&control] { control.OnTapItem(); });

    control.uiRoot = ui::Panel(parent, {.name = "Result", .depth = ui::picture_layer::view, .active = false})->node();
    // The panel is not a child of the stage, so the glow needs the sum of both offsets to end up
    // behind the picture.
    ui::Sprite(control.uiRoot, {.at = stageAt + pictureAt,
                                .size = {760, 720},
                                .sprite = "glow",
                                .color = theme::gilt.WithAlpha(0.22f),
                                .blend = Blend::Add,
                                .depth = -2});
    auto& info = control.uiRoot->Add<CollectionDetailItemInfo>();
    ui::InfoPanel(control.uiRoot, {0, -160}, info);
    control.itemInfo = info;
    // DrumrollText looks up the Price on its own node when it wakes, so it has to go on the price
    // label's node. InfoPanel is called first, because kakaku is read from the info it was given.
    control.drumrollText = info.kakaku->node().Add<DrumrollText>();
    Buttons(control.uiRoot, control);
}

Ref<GachaSnsView> SnsView(AnyNode parent) {
    constexpr float heightLimit = 400;
    Node& root = ui::Panel(parent, {.name = "Sns", .depth = ui::picture_layer::sharing, .active = false})->node();
    auto& view = root.Add<GachaSnsView>();
    ui::Background(root, "bg_navy");
    // Invisible, but it catches touches that would otherwise fall through to the buttons of the
    // result.
    ui::Fill(root, {.color = Color::Hex(0x000000, 0), .blocksTouches = true});
    ui::Sprite(root, {.at = {0, 54},
                      .size = {900, 900},
                      .sprite = "glow",
                      .color = theme::gilt.WithAlpha(0.3f),
                      .blend = Blend::Add});
    ui::Sprite(root, {.name = "Logo", .at = {0, 386}, .atlas = atlas, .sprite = "sns_logo", .scale = 0.75f});
    view.itemView = ui::FramedPicture(root, {.at = {0, 54}, .layer = ui::picture_layer::sharing + 1});
    // Limits the picture's height to 400, leaving room for the logo above and the info panel
    // below.
    view.itemView->sizeLimit.y = heightLimit;

    // ShowSns reads this group's position and lets the result panel slide home from it, so moving
    // the group also changes that animation.
    view.uiRoot = ui::Group(root, {.name = "Controls", .at = {0, -286}});
    ui::InfoPanel(view.uiRoot, {0, 0}, root.Add<CollectionDetailItemInfo>());
    ui::Label(view.uiRoot, {.at = {0, -146},
                            .text = "ゴルヴェクスPrimeで名画をGet!!",
                            .style = theme::title.Sized(28).Colored(theme::giltLight)});
    return view;
}

Ref<Node> Blocker(AnyNode parent) {
    // Off until a view moves. It covers the screen with a touch area and draws nothing, and
    // GachaControl holds it as fillCollider.
    const auto panel = ui::Panel(parent, {.name = "Blocker", .depth = ui::picture_layer::blocker, .active = false});
    ui::TouchArea(panel);
    return panel->node();
}

}  // namespace

void GachaLayout(Node& root) {
    auto& control = root.Add<GachaControl>();
    const auto screen = ui::Screen(root, {.background = "bg_navy"});
    ui::Sprite(screen, {.at = {0, 60}, .size = {1000, 1100}, .sprite = "glow", .color = Color::Hex(0xE0705A, 0.28f)});
    control.machine = Machine(screen);
    Result(screen, control);
    // Only possible after Result, which creates the picture the machine reveals. The machine needs
    // both the view and the widget of its root.
    control.machine->itemView = control.itemView;
    control.machine->itemViewWidget = control.itemView->itemRoot->widget();
    control.kaisetuView = ui::KaisetuView(screen);
    control.zoomView = ui::ZoomView(screen);
    control.snsView = SnsView(screen);
    control.fillCollider = Blocker(screen);
}

}  // namespace gorvex
