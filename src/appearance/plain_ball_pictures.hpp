#pragma once
// The machine's own plain ball pictures: the label in grey with a black outline
// on white, used until pictures in the stored colours are rendered at launch.
#include <memory>
#include <vector>

namespace gfx {
class Texture;
class TextRasterizer;
class Image;
}  // namespace gfx

namespace plk {

inline constexpr int kPlainPictureSize = 128;

// One picture (RGBA, opaque) of a ball label.
gfx::Image plain_ball_picture(gfx::TextRasterizer& text, int ball_number);
// The picture of one ball as a texture.
std::shared_ptr<gfx::Texture> plain_ball_texture(int ball_number);
// Fills both lists: numbers 0..99 and letters -1..-52.
void make_plain_ball_pictures(std::vector<std::shared_ptr<gfx::Texture>>& numbers,
                              std::vector<std::shared_ptr<gfx::Texture>>& letters);

}  // namespace plk
