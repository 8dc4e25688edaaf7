#pragma once
// Registration of the color_schemes folder: the colour part of the enemies' form models CColorPart,
// the tag CColorScheme with SchemeType and the colour-scheme system CSColorScheme. Idempotent.
void RegisterColorSchemesTypes();
