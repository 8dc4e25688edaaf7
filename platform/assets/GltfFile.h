#pragma once
// Reading a glTF 2.0 file (.gltf, or .glb by its extension) into tinygltf's model, for the model
// and clip loaders. A model file is data a user can replace, so before tinygltf sees it the file is
// checked, and a problem is an error that says what is wrong (the caller names the file):
// - a .glb has a well-formed container: its header, a JSON chunk first, chunk lengths inside the file;
// - the JSON nests at most kMaxGltfNesting arrays and objects deep;
// - every buffer view lies inside its buffer and every accessor inside its buffer view, so that no
//   count makes a loader allocate more than the file's buffers hold (an accessor without a view,
//   all zeros, holds at most as many bytes as all buffers together);
// - buffer and image URIs are data: URIs or relative paths that stay inside the model's folder,
//   percent escapes decoded as tinygltf decodes them; tinygltf reads no file outside that folder.
// With `images` false, images are neither read nor decoded.
#include <filesystem>
#include <string>

namespace tinygltf {
class Model;
}

namespace platform {

constexpr int kMaxGltfNesting = 64;

bool ReadGltfFile(const std::filesystem::path& path, tinygltf::Model& model, bool images, std::string& error);

}  // namespace platform
