#pragma once
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "render/RenderBackend.h"

namespace engine {

class Image;
class Texture2D;

struct Vertex {
  Vec2 position;  // design points, y up
  Color4B color;
  float u = 0, v = 0;
};

// Collects the frame's triangles in design coordinates, batches consecutive draws that share
// a texture and blend function, and hands them to the backend in output pixels.
class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  RenderBackend* getBackend() const { return backend_.get(); }

  // The design area drawn into the whole output.
  void setDesignSize(const Size& size) { setDesignArea(size, Rect()); }
  // The design area drawn into `viewport` (output pixels, y down; empty: the whole output),
  // and `bars` the colour of the output around it.
  void setDesignArea(const Size& size, const Rect& viewport, const Color4B& bars = Color4B(0, 0, 0, 255));
  void setBarColor(const Color4B& bars) { barColor_ = bars; }
  const Size& getDesignSize() const { return designSize_; }
  // Output pixels per design point.
  float getScale() const;
  // Where the design area lies in the output (pixels, y down).
  Rect getViewport() const;
  Vec2 designToOutput(const Vec2& p) const;
  Vec2 outputToDesign(const Vec2& p) const;

  // While discarding, frames are collected and counted as usual but nothing reaches the
  // backend: what it shows and holds stays as it was. Changed between frames only.
  void setDiscarding(bool on) { discarding_ = on; }
  void beginFrame(const Color4B& clear);
  void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendFunc blend = BlendFunc::kAlpha);
  // A textured quad: corners in order bottom-left, bottom-right, top-right, top-left;
  // uv rectangle in texture fractions with v down.
  void drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& uv, const Color4B& color,
                BlendFunc blend = BlendFunc::kAlpha);
  // A texture rectangle (pixels, origin top-left) stretched over a node's content box.
  void drawTextureRect(Texture2D* texture, const Rect& rectInPixels, const AffineTransform& transform,
                       const Size& contentSize, const Color4B& color, BlendFunc blend = BlendFunc::kAlpha);
  // Whether segments can go to the backend as segments now (RenderBackend::canDrawSegments);
  // otherwise draw them as triangles.
  bool canDrawSegments() const { return backend_->canDrawSegments(); }
  // Segments in design points (the radius too), drawn after what came before them.
  void drawSegments(const Segment* segments, int count, BlendFunc blend = BlendFunc::kAlpha);
  void pushClip(const std::vector<Vec2>& designPolygon);
  void popClip();
  // Finishes the frame; when `capture` is given, it receives the frame's pixels.
  void endFrame(Image* capture = nullptr);

  int getLastFrameDrawCalls() const { return lastDrawCalls_; }
  int getLastFrameTriangles() const { return lastTriangles_; }

 private:
  void flush();
  void drawBars();

  std::unique_ptr<RenderBackend> backend_;
  Size designSize_;
  Rect viewport_;  // empty: the whole output
  Color4B barColor_{0, 0, 0, 255};
  TextureId batchTexture_ = 0;
  BlendFunc batchBlend_ = BlendFunc::kAlpha;
  std::vector<float> xy_;
  std::vector<Color4B> colors_;
  std::vector<float> uv_;
  std::vector<int> indices_;
  std::vector<Segment> segments_;
  int drawCalls_ = 0, triangles_ = 0, lastDrawCalls_ = 0, lastTriangles_ = 0;
  bool discarding_ = false;
};

}  // namespace engine
