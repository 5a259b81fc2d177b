// The colours, type styles and layers that all screens share.
#pragma once

#include "platform/graphics/text_style.h"

namespace gorvex::theme {

// Holds shared constants only, with the colours first because the text styles below are built from
// them.
inline constexpr Color ink = Color::Hex(0x120D1C);
inline constexpr Color navy = Color::Hex(0x1B2A5E);
inline constexpr Color sapphire = Color::Hex(0x4763BC);
inline constexpr Color velvet = Color::Hex(0x7A1830);
inline constexpr Color ruby = Color::Hex(0xB31A35);
inline constexpr Color felt = Color::Hex(0x0E5A48);
inline constexpr Color ivory = Color::Hex(0xFBF5E6);
inline constexpr Color giltLight = Color::Hex(0xFFF3C4);
inline constexpr Color gilt = Color::Hex(0xE8C26A);
inline constexpr Color giltDeep = Color::Hex(0xB4832F);
inline constexpr Color giltEdge = Color::Hex(0x4A2C0C);
inline constexpr Color mist = Color::Hex(0xAEB6D8);
inline constexpr Color dim = Color::Hex(0x000000, 0.62f);

// The named fields must keep the order in which TextStyle declares them, or this does not compile.
// A field left out takes the default of TextStyle, as the colour does here and the font does in
// body and note.
inline constexpr TextStyle heading{.font = Font::Serif, .size = 42, .outline = 3, .gilt = true, .shadow = true};
inline constexpr TextStyle title{.font = Font::Serif, .size = 30, .color = ivory, .outline = 2};
inline constexpr TextStyle button{.font = Font::Serif, .size = 30, .color = ivory, .outline = 2.5f};
inline constexpr TextStyle body{.size = 26, .color = ivory};
inline constexpr TextStyle label{.font = Font::SansBold, .size = 22, .color = ivory};
// The same as label but for the outline, so a change to one usually concerns the other.
inline constexpr TextStyle outlined{.font = Font::SansBold, .size = 22, .color = ivory, .outline = 2.5f};
inline constexpr TextStyle counter{.font = Font::SansBold, .size = 30, .color = ivory};
inline constexpr TextStyle note{.size = 19, .color = mist};

inline constexpr float margin = 16;
inline constexpr float touchSize = 80;
inline constexpr float bannerHeight = 100;

// Panel depths. A screen's own panels lie from 0 up to below window.
namespace layer {
// The steps of 100 leave room for stacking within a layer: dialog + 1 is 201, still below banner.
// An offset of 100 or more would reach the next layer.
inline constexpr int window = 100;
inline constexpr int dialog = 200;
inline constexpr int banner = 300;
inline constexpr int transition = 400;
inline constexpr int advert = 500;
inline constexpr int system = 600;  // sheets of the device: the store, the games service
}  // namespace layer

}  // namespace gorvex::theme
