#include "app/Client.h"

Client::Client(Services services) : svc(services) {}
