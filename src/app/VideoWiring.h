#pragma once

class Client;
class Props;
class TableVideo;

// Binds the video chat to a client with its own session: the table state,
// the table window's controls and their clicks, the plug-in's video
// reports, the relay host and the main tick's preview refresh.
void BindTableVideo(TableVideo& video, Client& client, Props& props);
