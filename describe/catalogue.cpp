#include "catalogue.h"

#include "detail_text.h"
#include "spy_state.h"

int LoadCatalogueText(UINT id, LPSTR buffer) {
    buffer[0] = '\0';
    return LoadString(hInst, id, buffer, NAME_SIZE);
}

void CatalogueText(LPSTR buffer, UINT id) {
    if (LoadCatalogueText(id, buffer) == 0)
        FormatText(buffer, NAME_SIZE, "wParam = %d", static_cast<INT>(id));
}
