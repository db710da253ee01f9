#pragma once

namespace media {
// Registers the media window and the media player panel: IMedia, their form-registry entries
// and the panel as a playlist owner.
void init();
}  // namespace media
