// The debug console's object: made in the boot scene, it lives for the whole run.
#pragma once

namespace engine {
class SceneObject;
}

namespace content {

// A root object "Debug Console" with the console and its authenticator.
engine::SceneObject& BuildConsole();

}  // namespace content
