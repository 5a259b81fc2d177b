/*
 * Builds the parts that show a single picture: the framed picture, the plaque, the commentary
 * window and the zoom. Each builder creates nodes under the given parent and stores those that
 * change later in the fields of a component, which is where titles, prices and pictures are filled
 * in afterwards. Heading and LimitedMark serve both the plaque and the commentary window, so a
 * change to either shows in both.
 */
#include "menus/collection/picture_layout.h"

#include "kit/parts/backkey_binding.h"

namespace gorvex::ui {
namespace {

constexpr char atlas[] = "picture";
constexpr TextStyle captionStyle{.font = Font::Serif, .size = 22, .color = theme::gilt};

// The title over the painter and the year, around the origin of the parent.
void Heading(AnyNode parent, CollectionDetailItemInfo& info) {
    // The lettering and the plain name stand at the same place and would overlap if both were
    // shown.
    info.itemName = Picture(parent, {.name = "ItemName", .at = {0, 24}});
    info.itemName->node().SetLocalScale(1.15f);
    info.plainName =
        Label(parent, {.name = "PlainName", .at = {0, 24}, .style = theme::title.Sized(36), .maxSize = {460, 0}});
    // The painter starts at -252 and the year ends at 252, so both stay within the rule of 520
    // below them.
    info.artistName = Picture(parent, {.name = "ArtistName", .at = {-252, -26}, .pivot = Pivot::left});
    info.createdDate = Label(parent, {.name = "CreatedDate",
                                      .at = {252, -26},
                                      .style = captionStyle.Colored(theme::ivory),
                                      .pivot = Pivot::right,
                                      .symbols = {{"S", "制作", 0.8f}}});
    Sprite(parent, {.at = {0, -52}, .size = {520, 0}, .sprite = "rule_line"});
}

Ref<Node> LimitedMark(AnyNode parent, Vec2 at) {
    return Sprite(parent, {.name = "Limited", .at = at, .atlas = atlas, .sprite = "badge_limited", .angle = -8})
        ->node();
}

}  // namespace

Ref<Price> PriceLabel(AnyNode parent, Vec2 at, float size, float maxWidth) {
    constexpr float unitScale = 0.62f;
    // The unit signs are drawn at 0.62 of the digits: about 25 against 40 on the plaque. With the
    // pivot on the right, a longer price grows to the left.
    const auto label = Label(
        parent,
        {.name = "Price",
         .at = at,
         .style = {.font = Font::Serif, .size = size, .gilt = true, .shadow = true},
         .pivot = Pivot::right,
         .maxSize = {maxWidth, 0},
         .symbols = {{"K", "兆", unitScale}, {"C", "億", unitScale}, {"O", "万", unitScale}, {"ME", "円", unitScale}}});
    return label->node().Add<Price>();
}

Ref<gorvex::Sprite> Canvas(AnyNode parent, Vec2 size) {
    auto& canvas = parent->AddChild("Canvas").Add<gorvex::Sprite>();
    canvas.SetSize(size);
    return canvas;
}

Ref<CollectionDetailItemView> FramedPicture(AnyNode parent, const FramedPictureSpec& spec, Action onTap) {
    Node& root = Panel(parent, {.name = "ItemView", .at = spec.at, .depth = spec.layer, .active = spec.active})->node();
    auto& view = root.Add<CollectionDetailItemView>();
    view.itemRoot = Container(root, {.name = "ItemRoot"})->node();
    // Shadow, picture and frame all hang below this node, so one scale keeps them in proportion.
    view.itemRoot->SetLocalScale({spec.scale, spec.scale, 1});

    const auto shadow = Sprite(view.itemRoot, {.at = {3, -10}, .atlas = atlas, .sprite = "frame_shadow"});
    view.item = Canvas(view.itemRoot);
    auto& frame = view.itemRoot->AddChild("Frame").Add<PictureFrame>();
    // The shadow is a sibling of the frame and not its child, so the frame needs this reference to
    // reach it.
    frame.shadow = shadow;
    frame.carving = Sprite(frame, {.name = "Carving", .atlas = atlas, .sprite = "frame_wide"});
    frame.crest = Sprite(frame, {.atlas = atlas, .sprite = "frame_crest"})->node();
    // The tap area belongs to the frame, and onTap is moved into it, so it can't be used after
    // this line.
    frame.node().Add<Collider>().onClick.Add(std::move(onTap));
    view.gaku = frame;
    return view;
}

void InfoPanel(AnyNode parent, Vec2 at, CollectionDetailItemInfo& info) {
    const auto panel = Sprite(parent, {.name = "Info", .at = at, .atlas = atlas, .sprite = "info_panel"});
    Heading(Group(panel, {.name = "Heading", .at = {0, 32}}), info);

    constexpr float row = -55;
    Label(panel, {.at = {-252, row}, .text = "評価額", .style = captionStyle, .pivot = Pivot::left});
    // The price ends at 112 and may reach back to -174, which leaves room for the caption that
    // starts at -252.
    info.kakaku = PriceLabel(panel, {112, row + 2}, 40, 286);
    Fill(panel, {.at = {128, row}, .size = {1, 40}, .color = theme::giltDeep});
    Label(panel, {.at = {142, row}, .text = "獲得", .style = captionStyle.Sized(19), .pivot = Pivot::left});
    // The count grows left from 229 to 183 at most, between the caption that starts at 142 and the
    // counter word that ends at 252.
    info.kakutoku = Label(
        panel,
        {.name = "Count", .at = {229, row + 1}, .style = theme::counter, .pivot = Pivot::right, .maxSize = {46, 0}});
    Label(panel, {.at = {252, row}, .text = "枚", .style = captionStyle.Sized(19), .pivot = Pivot::right});

    info.newText = Sprite(panel, {.name = "New", .at = {-244, 92}, .sprite = "badge_new", .angle = 12})->node();
    info.genteiText = LimitedMark(panel, {232, 94});
}

Ref<CollectionKaisetuView> KaisetuView(AnyNode parent) {
    constexpr float textWidth = 512;
    Node& root = Panel(parent, {.name = "Commentary", .depth = picture_layer::commentary, .active = false})->node();
    auto& view = root.Add<CollectionKaisetuView>();
    // Only the heading fields and genteiText are filled for this window; kakaku, kakutoku and
    // newText stay unset, unlike on the plaque.
    auto& info = root.Add<CollectionDetailItemInfo>();
    // Dims what lies behind and keeps touches from reaching it while the window is open.
    Fill(root, {.color = theme::ink.WithAlpha(0.45f), .blocksTouches = true});
    view.window = Sprite(root, {.name = "Window", .size = {620, 1020}, .atlas = atlas, .sprite = "co_window_a"});
    Sprite(root, {.at = {0, 250}, .size = {600, 520}, .sprite = "glow", .color = theme::gilt.WithAlpha(0.3f)});
    // Only marks the place and size for the picture; nothing is drawn in it here.
    view.gaku = Container(root, {.name = "PicturePlace", .at = {0, 246}, .size = {480, 410}});

    Heading(Group(root, {.name = "Heading", .at = {0, -34}}), info);
    info.genteiText = LimitedMark(root, {228, 30});
    // The view is 32 wider than the text, which leaves 16 free on each side. It spans -104 to
    // -376, between the heading's rule at -86 and the close button at -432.
    view.scrollView = ScrollView(root, {.at = {0, -240}, .size = {textWidth + 32, 272}});
    view.textLabel = Label(view.scrollView->content, {.name = "Text",
                                                      .at = {-textWidth / 2, 0},
                                                      .style = {.size = 26, .color = theme::ivory, .lineHeight = 1.65f},
                                                      .pivot = Pivot::topLeft,
                                                      .align = Align::Left,
                                                      .wrapWidth = textWidth});
    const auto close = Button(root, {.name = "Close", .at = {0, -432}, .face = "b_close"}, [&view] { view.OnClose(); });
    close->node().Add<BackkeyBinding>();
    return view;
}

Ref<CollectionZoomView> ZoomView(AnyNode parent) {
    Node& root = Panel(parent, {.name = "Zoom", .depth = picture_layer::zoom, .active = false})->node();
    auto& view = root.Add<CollectionZoomView>();
    // Stays off until ZoomIn turns it on, one frame after the copy has set off.
    view.bg = Fill(root, {.color = Color::Hex(0x07050C), .active = false})->node();
    // ZoomItem takes the Sprite of its own node in Wake, so it has to sit on the canvas.
    view.zoomItem = Canvas(root)->node().Add<ZoomItem>();
    TouchArea(root, {}, [&view] { view.OnTap(); })->node().Add<BackkeyBinding>();
    return view;
}

}  // namespace gorvex::ui
