#pragma once
// Clips from the node animations of a glTF 2.0 model (.gltf or .glb), read with tinygltf after the
// checks of ReadGltfFile (platform/assets/GltfFile.h); images are not read.
//
// Decisions:
// - One clip per glTF animation, named after it ("Animation<index>" when it has no name), in file
//   order, wrap mode Once; its length is its last key time.
// - A channel's path is the chain of node names from a root node of the file down to the animated
//   node, joined by "/", so an Animator on the object that holds the model's root nodes as
//   children finds them; a node without a name is called "Node<index>".
// - glTF is right-handed and faces +z; the engine is left-handed with x to the right. Positions
//   are mirrored across x (x negated) and rotations accordingly (y and z of the quaternion
//   negated); scales are unchanged. The model loader must mirror meshes and nodes the same way.
// - LINEAR keys join linearly, rotations component by component (renormalised when written, with
//   consecutive keys kept on the same side of the quaternion sphere); STEP keys hold; CUBICSPLINE
//   keys keep their tangents. Morph-target weight channels are skipped; sparse accessors are
//   errors.
// Returns the clips, or nothing and a message naming the file on any error.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

std::vector<Ref<AnimationClip>> LoadClipsFromGltf(const std::filesystem::path& path, std::string& error);

}  // namespace platform
