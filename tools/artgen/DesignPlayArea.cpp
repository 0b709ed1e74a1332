#include "Design.h"

void drawDesignPlayArea(ArtList&)
{
}
