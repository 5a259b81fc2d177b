/*
 * Builds the node tree of the collection screen and its detail view, and stores the parts in the
 * fields through which the components reach them. CollectionLayout adds the Collection first,
 * since the builders fill it in and their button handlers refer to it. The pages and the large
 * picture each hang in a swipeable group of their own; headings, controls and blockers stay
 * outside it and so do not slide.
 */
#include "kit/parts/backkey_binding.h"
#include "kit/parts/indicator.h"
#include "kit/screen_layout.h"
#include "menus/collection/collection_detail_view.h"
#include "menus/collection/picture_layout.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "gallery";
constexpr float sliderWidth = 418;
constexpr float pageNumberRoom = 112;
constexpr int furnitureLayer = 1;  // over the frames, whose lamplight reaches far

// Catches touches for what lies beneath while it is active. The node is returned so that its owner
// can switch it: Collection::Enter turns the screen's own off at the start, and SetOpen and
// SetMove switch the detail view's.
Ref<Node> Blocker(AnyNode parent) {
    const auto panel = ui::Panel(parent, {.name = "Blocker", .depth = ui::picture_layer::blocker});
    ui::TouchArea(panel);
    return panel->node();
}

// A node that follows the sideways drags on the whole screen, and on all that is below it.
Ref<SwipeMove> Swipeable(AnyNode parent) {
    // Only the Sliding group is moved, so the area itself keeps its place during a drag. Depth -1
    // puts it behind what its panel shows.
    Node& area = ui::TouchArea(parent, {.name = "SwipeArea", .depth = -1})->node();
    auto& swipe = area.Add<SwipeMove>();
    swipe.target = ui::Group(area, {.name = "Sliding"});
    return swipe;
}

void Header(AnyNode parent, Collection& screen) {
    const auto bar = ui::Header(parent, "", [&screen] { screen.OnButtonBack(); });
    screen.title = ui::Sprite(bar, {.name = "Title", .at = {-12, 4}, .atlas = atlas, .sprite = "co_title_a"});
    // Measured from the right edge, so the button keeps its distance on wider views: 640 across
    // puts it at 320 - 82 = 238.
    const float right = World::current().viewSize().x / 2;
    const auto change = ui::Button(bar, {.name = "Change", .at = {right - 82, 2}, .atlas = atlas, .face = "b_change"},
                                   [&screen] { screen.OnButtonChange(); });
    screen.buttonChange = change->node();
    screen.buttonChangeText =
        ui::Sprite(change->face, {.at = {0, 2}, .atlas = atlas, .sprite = "b_special_collection"});
}

void PageHeading(AnyNode parent, Collection& screen) {
    // Two fifths of any extra height go into raising the sign: a view 100 taller than the design
    // moves it from 400 to 440.
    const float y = 400 + (World::current().viewSize().y - designSize.y) * 0.4f;
    const auto sign = ui::Sprite(parent, {.name = "Sign", .at = {0, y}, .atlas = atlas, .sprite = "room_sign"});
    screen.setTitle = ui::Label(sign, {.at = {0, 15}, .style = theme::title.Sized(25), .maxSize = {320, 0}});
    screen.artistName = ui::Picture(sign, {.name = "ArtistName", .at = {0, -16}, .active = false});
    screen.artistName->node().SetLocalScale(0.8f);
    screen.complete =
        ui::Sprite(sign, {.name = "Complete", .at = {250, 0}, .atlas = atlas, .sprite = "complete", .active = false})
            ->node();
    screen.timeLimit = ui::Label(sign, {.name = "TimeLimit",
                                        .at = {-252, 0},
                                        .style = {.font = Font::SansBold, .size = 22, .lineHeight = 1.15f},
                                        .symbols = {{"H", "期間限定", 0.85f}, {"M", "まで", 0.7f}},
                                        .depth = 1,
                                        .active = false});
    // A child of the label, so it comes and goes with it; depth -1 puts it behind the text.
    ui::Sprite(screen.timeLimit, {.at = {0, -2}, .atlas = atlas, .sprite = "time_tag", .depth = -1});
}

void PageControls(AnyNode parent, Collection& screen) {
    // One group for buttons, bar and lamps, so that Enter can hide them together when the mode has
    // no pages.
    screen.moveUiRoot = ui::Group(parent, {.name = "Paging", .at = {0, 136}});
    Node& root = *screen.moveUiRoot;
    ui::Button(root, {.name = "Left", .at = {-270, 0}, .size = {70, 70}, .face = "round_back"},
               [&screen] { screen.OnButtonMoveL(); });
    ui::Button(root, {.name = "Right", .at = {270, 0}, .size = {70, 70}, .face = "round_next"},
               [&screen] { screen.OnButtonMoveR(); });
    ui::Sprite(root, {.size = {sliderWidth + 38, 48}, .sprite = "pill"});

    // The whole bar takes the drag; the lamps leave room for the page number at its right end.
    const auto bar =
        ui::Slider(root, {.width = sliderWidth, .atlas = atlas, .track = "rail", .fill = "", .knob = "rail_knob"});
    bar->knob->SetActive(false);  // the current page's lamp shows where the bar stands
    auto& slider = bar->node().Add<CollectionSlider>();
    // Both captures name references to components, not local objects, so they stay good after this
    // function returns. A local Ref captured this way would not.
    bar->onChange.Add([&screen, &slider](float) {
        slider.ShowPageNumber(slider.position());
        screen.OnSliderMove();
    });
    slider.slider = bar;
    // 418 - 112 = 306 is left for the lamps. Their group sits 56 left of centre and so spans -209
    // to 97, where the dividing line stands; the number is centred at 306 / 2 + 6 = 159, in the
    // part to its right.
    slider.newAreaWidth = sliderWidth - pageNumberRoom;
    slider.lampsRoot = ui::Group(bar, {.name = "Lamps", .at = {-pageNumberRoom / 2, 0}});
    slider.lampOrg = ui::Sprite(slider.lampsRoot, {.name = "Lamp", .atlas = atlas, .sprite = "co_lamp_c"});
    slider.pageLabel = ui::Label(bar, {.name = "PageNumber",
                                       .at = {(sliderWidth - pageNumberRoom) / 2 + 6, 1},
                                       .style = theme::counter.Sized(24).Colored(theme::giltLight),
                                       .maxSize = {pageNumberRoom - 8, 0}});
    ui::Fill(bar, {.at = {sliderWidth / 2 - pageNumberRoom, 0}, .size = {1, 30}, .color = theme::giltDeep});
    screen.slider = slider;
}

void Footer(AnyNode parent, Collection& screen) {
    const auto bottom = ui::Anchor(parent, Anchor::Side::Bottom);
    const Vec2 size{World::current().viewSize().x, 0};
    ui::Sprite(bottom, {.size = size, .atlas = atlas, .sprite = "wainscot", .pivot = Pivot::bottom})
        ->node()
        .Add<Collider>();
    PageControls(bottom, screen);

    const auto totals = ui::Sprite(bottom, {.name = "Totals", .at = {0, 52}, .atlas = atlas, .sprite = "totals"});
    ui::Label(totals, {.at = {-232, 1}, .text = "総資産", .style = theme::title.Sized(24).Colored(theme::gilt)});
    screen.soushisan = ui::PriceLabel(totals, {140, 3}, 38, 322);
    screen.prizeNum =
        ui::Label(totals, {.name = "PrizeNum", .at = {217, 1}, .style = theme::counter.Sized(25), .maxSize = {112, 0}});
}

Ref<CollectionDetailView> DetailView(AnyNode parent) {
    Node& root = ui::Panel(parent, {.name = "Detail", .depth = ui::picture_layer::view, .active = false})->node();
    auto& view = root.Add<CollectionDetailView>();
    // Starts clear; opening the view fades it up to 0.975, so the collection behind almost
    // vanishes.
    const auto veil = ui::Fill(root, {.name = "Fade", .color = theme::ink.WithAlpha(0), .depth = -3});
    ui::Sprite(veil, {.at = {0, 170}, .size = {1000, 1000}, .sprite = "glow", .color = Color::Hex(0xC8603C, 0.55f)});
    view.fade = veil->node().Add<Fade>();
    view.fade->fade = veil;
    view.fade->alphaOut = 0.975f;

    view.swipeMove = Swipeable(root);
    // A drag and the slides of ChangeItem move this same node, which is why swiping is switched
    // off while the picture changes.
    view.swipeRoot = view.swipeMove->target;
    view.itemView = ui::FramedPicture(view.swipeRoot, {.at = {0, 180}, .scale = 1.38f}, [&view] { view.OnTapItem(); });

    // Holds the panel and buttons apart from the picture, so they can be hidden while it flies.
    // The back key binding sits on the Close button and is hidden along with it.
    view.uiRoot = ui::Group(root, {.name = "Controls"});
    // CollectionDetailItemInfo goes on the view's own node, where Wake looks for it.
    ui::InfoPanel(view.uiRoot, {0, -242}, root.Add<CollectionDetailItemInfo>());
    ui::Button(view.uiRoot, {.name = "Close", .at = {-130, -426}, .face = "b_close"}, [&view] { view.OnClose(); })
        ->node()
        .Add<BackkeyBinding>();
    ui::Button(view.uiRoot, {.name = "Kaisetu", .at = {130, -426}, .atlas = "picture", .face = "b_kaisetu"},
               [&view] { view.OnKaisetu(); });

    view.nowLoading = ui::BusyIndicator(root, {0, 180})->node();
    view.kaisetuView = ui::KaisetuView(root);
    view.zoomView = ui::ZoomView(root);
    view.fillCollider = Blocker(root);
    return view;
}

}  // namespace

void CollectionLayout(Node& root) {
    auto& screen = root.Add<Collection>();
    screen.bgTextureNomal = "bg_velvet";
    screen.bgTextureLimited = "bg_emerald";
    const auto uiRoot = ui::Screen(root, {.background = screen.bgTextureNomal});
    // Looked up before PageHeading adds a picture of its own, which the search could also find.
    screen.bg = uiRoot->GetInChildren<Picture>();

    const auto wall = ui::Panel(uiRoot, {.name = "Wall", .at = {0, 18}, .depth = 0});
    screen.swipeMove = Swipeable(wall);
    screen.pageRoot = screen.swipeMove->target;

    const auto furniture = ui::Panel(uiRoot, {.name = "Furniture", .depth = furnitureLayer});
    PageHeading(furniture, screen);
    Header(furniture, screen);
    Footer(furniture, screen);
    screen.nowLoading = ui::BusyIndicator(furniture, {0, 18})->node();

    screen.detailView = DetailView(uiRoot);
    screen.fillCollider = Blocker(uiRoot);
}

}  // namespace gorvex
