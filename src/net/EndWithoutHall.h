#pragma once

class QString;
struct SessionContext;

// The process status of a client that ends because its connection failed.
constexpr int kExitConnectionFailed = 1;

// The ending of a client whose link to the game server is gone while no hall
// window is there to take the screen back: the reason and a line that no
// hall is there go to the error output, and the process ends with status 1,
// like every other failed connection.
void EndWithoutHall(SessionContext& ctx, const QString& reason);
