#pragma once

#include "common/Services.h"
#include "common/TableState.h"

// The owner of everything that lives for the process: the shared table state,
// the services and (as they are built) the windows. Tests create a fresh one
// over fake services.
class Client {
public:
    explicit Client(Services services);

    Services svc;
    TableState state;
};
