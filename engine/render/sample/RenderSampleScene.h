#pragma once
// The render sample as scene objects: a lit ship on a textured road under the
// sky, an engine plume, wingtip trails, a light arch and lit pylons, with bloom
// on the main camera. Built in code here; content/scenes/RenderSample.json
// describes the same scene for the scene loader.
namespace nova {

class Engine;

// Registers SampleShipDriver for scene files.
void RegisterRenderSampleComponents();
// Builds the sample into the running engine (objects at the scene roots).
void BuildRenderSample(Engine& engine, int pylonPairs = 24, int flameSystems = 0);

}  // namespace nova
