#include "Design.h"

void drawDesignBadges(ArtList&)
{
}
