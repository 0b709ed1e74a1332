#include "Design.h"

void drawDesignVideo(ArtList&)
{
}
