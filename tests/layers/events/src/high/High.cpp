#include "low/Low.h"

/* "lowChanged" in a comment is no second name. */
void listen()
{
    setListener(Low::kChangedEvent.name(), nullptr);
    setListener("lowChanged", nullptr);
    setListener("lowPlain", nullptr);
}
