// The message translator. With no glossary loaded it returns every text
// unchanged, which is what the driver sees until a glossary is loaded.
#pragma once

extern "C" const char* XLT(const char* text);
