// recording_device.h: a RenderDevice that forwards to another and can keep a copy of every
// geometry call of a frame, so a benchmark can replay the same quads straight to the device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render_device.h"

namespace bench {

class RecordingDevice : public eng::RenderDevice {
public:
    struct Call {
        const eng::Texture* texture = nullptr;
        eng::BlendMode blend = eng::BlendMode::Alpha;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
    };
    explicit RecordingDevice(eng::RenderDevice& inner) : inner_(inner) {}

    std::shared_ptr<eng::Texture> loadTexture(const std::string& path) override {
        return inner_.loadTexture(path);
    }
    std::shared_ptr<eng::Texture> createTexture(int w, int h, const uint32_t* rgba,
                                                bool placeholder) override {
        return inner_.createTexture(w, h, rgba, placeholder);
    }
    std::shared_ptr<eng::Texture> renderText(const std::string& font, int size,
                                             const std::string& text) override {
        return inner_.renderText(font, size, text);
    }
    void reloadTextures() override { inner_.reloadTextures(); }
    eng::Size outputSize() const override { return inner_.outputSize(); }
    void beginFrame(eng::Color clear) override {
        calls.clear();
        geometryCalls_ = 0;
        quads = 0;
        inner_.beginFrame(clear);
    }
    void drawGeometry(const eng::Texture* texture, eng::BlendMode blend, const eng::Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount) override {
        if (recording) {
            Call call;
            call.texture = texture;
            call.blend = blend;
            call.vertices.assign(vertices, vertices + vertexCount);
            if (indices != nullptr) call.indices.assign(indices, indices + indexCount);
            calls.push_back(std::move(call));
        }
        ++geometryCalls_;
        quads += (indices != nullptr ? indexCount : vertexCount) / 6;
        inner_.drawGeometry(texture, blend, vertices, vertexCount, indices, indexCount);
    }
    void setClipRect(const eng::Rect* pixels) override { inner_.setClipRect(pixels); }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

    /// Replays `frame` straight to the inner device: begin, every call, end.
    static void replay(eng::RenderDevice& device, const std::vector<Call>& frame) {
        device.beginFrame(eng::Color{0, 0, 0, 255});
        for (const Call& call : frame) {
            device.drawGeometry(
                call.texture, call.blend, call.vertices.data(), static_cast<int>(call.vertices.size()),
                call.indices.empty() ? nullptr : call.indices.data(), static_cast<int>(call.indices.size()));
        }
        device.endFrame();
    }

    bool recording = false;
    std::vector<Call> calls;  ///< the current (or last) frame's calls while recording
    int quads = 0;            ///< quads (six indices) sent since beginFrame

private:
    eng::RenderDevice& inner_;
};

}  // namespace bench
