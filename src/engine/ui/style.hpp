#pragma once
// The app's one visual language: colours, radii, type sizes, spacing and touch
// sizes. Sizes are given in points; the reference canvas is 1080x2340, twice
// the 540x1170 logical layout, so canvas units are px(points) = 2 * points.
#include <glm/glm.hpp>

namespace ui::style {

constexpr float kPixelsPerPoint = 2.0f;
constexpr float px(float points) { return points * kPixelsPerPoint; }

constexpr glm::vec4 rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Colours.
constexpr glm::vec4 kSky = rgb(0xB6D2FF);        // screen background
constexpr glm::vec4 kCard = rgb(0xFFFFFF);       // cards and sheets
constexpr glm::vec4 kWhite = rgb(0xFFFFFF);
constexpr glm::vec4 kInk = rgb(0x29304D);        // main text
constexpr glm::vec4 kMuted = rgb(0x8A90A8);      // secondary text, placeholders
constexpr glm::vec4 kPrimary{0.98f, 0.40f, 0.36f, 1.0f};    // coral
constexpr glm::vec4 kDestructive = kPrimary;     // coral too: the one answer that cannot be undone
constexpr glm::vec4 kSecondary{0.27f, 0.56f, 0.98f, 1.0f};  // blue
constexpr glm::vec4 kNeutral = rgb(0xEEF1F8);    // quiet buttons on a white card
constexpr glm::vec4 kWarm{1.0f, 0.72f, 0.22f, 1.0f};        // gold accent
constexpr glm::vec4 kShadow{0.1f, 0.14f, 0.35f, 0.22f};
constexpr glm::vec4 kSelection{0.27f, 0.56f, 0.98f, 0.30f}; // selected text
constexpr float kDimAlpha = 0.45f;
constexpr glm::vec4 kDim{0.06f, 0.09f, 0.22f, kDimAlpha};  // backdrop behind questions
constexpr float kPressDarken = 0.9f;             // a press shows at once, 10 % darker
constexpr float kDisabledAlpha = 0.5f;

// Radii, in points.
constexpr float kCardRadius = 24.0f;
// Buttons are fully round: their radius is half their height.
constexpr float button_radius(float height_points) { return height_points * 0.5f; }

// Type sizes, in points.
constexpr float kCaption = 20.0f;
constexpr float kBody = 28.0f;
constexpr float kTitle = 36.0f;
constexpr float kBigNumber = 48.0f;
// The least a text may shrink to: three quarters of the body size, and of the
// caption size for the few texts that are captions (tests/app/layout_checks.cpp
// lists them).
constexpr float kLeastReadable = 0.75f * kBody;
constexpr float kLeastCaption = 0.75f * kCaption;

// Spacing grid and touch targets, in points.
constexpr float kGrid = 8.0f;
constexpr float grid(float steps) { return steps * kGrid; }
constexpr float kMinTouch = 44.0f;

}  // namespace ui::style
