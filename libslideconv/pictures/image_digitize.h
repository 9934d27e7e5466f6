// Image things in the rasteriser: 1-bit images in the thing's fill colours, 8-bit images through
// their colour map, 24-bit images as they are. An image neither scaled nor turned is copied pixel
// for pixel (mirrored when its outline is); every other image is drawn by inverse mapping, each
// destination pixel of the outline's box taking its nearest source pixel. The outline is then
// stroked as a path with the fill off (the border), and shadows are drawn in their pass.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// The mapping of one image: source column = X P + Y Q + U, row = Y S - X R + V, for destination
// (X, Y) relative to the image's drawing origin. All zero means a 1:1 copy.
struct DigitizeFactors {
  int span_width, span_height;
  double x_scale, y_scale;
  double P, Q;
  double R, S;
  int U, V;
};

int digitizeImagePart(GEstate* ge, Thing* thing, CvtFileRec* rec, int shadowPass);
int digitizeImage(GEstate* ge, Thing* thing, CvtFileRec* rec);
// 1 when the outline's first side is turned; else 0 with the mirror flags.
int digitizeImageRotated(const int points[10], int* flipX, int* flipY);
void digitizeExtractTerms(int width, int height, const int points[10], int* outX, int* outY,
                          double* xScale, double* yScale, double* sinA, double* cosA, double* shear,
                          int* spanW, int* spanH);
void digitizeExtractFactors(int width, int height, const int points[10], DigitizeFactors* f);
void digitizeScaleMonoImage(GEstate* ge, Thing* thing, CvtFileRec* rec, int flipX, int flipY,
                            DigitizeFactors* f);
void digitizeScaleColorImage(GEstate* ge, Thing* thing, CvtFileRec* rec, int flipX, int flipY,
                             DigitizeFactors* f);
void digitizeScaleColorImage24(GEstate* ge, Thing* thing, CvtFileRec* rec, int flipX, int flipY);
// 0 when the image would be drawn 1:1 and unturned at the record's resolution, else 1.
int cvt_img_is_transformed(GEstate* ge, CvtFileRec* rec, Thing* thing);

}  // namespace slideconv
