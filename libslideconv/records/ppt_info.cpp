// The state of the running import (ppt_info.h), set by InitPPT for the length of one import,
// and the chart handlers' series or axis in progress that it holds.
#include "records/ppt_info.h"

#include "records/chart_storage.h"

namespace slideconv {

pptInfo* ppt = nullptr;

int pptSetChartGroupInfo(GEstate*, CvtFileRec*, void* group) {
  ppt->chartGroupInfo = static_cast<pptChartGroupInfo*>(group);
  return 0;
}

void* pptGetChartGroupInfo(GEstate*, CvtFileRec*) { return ppt->chartGroupInfo; }

}  // namespace slideconv
