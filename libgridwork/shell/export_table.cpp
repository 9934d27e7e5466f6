// The export table. Entries of subsystems still to come are added here as
// they land, at their place in byte order (the tests check the order).
#include "shell/export_table.h"

#include "commands/doc_commands.h"
#include "commands/format_commands.h"
#include "commands/java/java_bridge.h"
#include "commands/mox_dispatch.h"
#include "commands/print_commands.h"
#include "commands/support_services.h"
#include "display/paint/cell_text_draw.h"
#include "display/paint/draw_surface.h"
#include "display/tabs/sheet_tabs.h"
#include "files/ext_doc_summary.h"
#include "files/link_lists.h"
#include "formula/addin_dates.h"
#include "formula/compiler/func_categories.h"
#include "formula/eval/fp_recovery.h"
#include "gridwork/addin_registry.h"
#include "interaction/command_status.h"
#include "interaction/drag_modes.h"
#include "interaction/popup_menu.h"
#include "interaction/zoom_switch.h"
#include "macros/mox_install.h"
#include "model/instance_registry.h"
#include "model/java_client/java_followups.h"
#include "objects/label_metrics.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "shell/instance_life.h"
#include "shell/instance_ops.h"
#include "shell/instances.h"
#include "shell/task_entry.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {

namespace {
// Publishes the library's functions to its host as a table of name and address pairs. Fn reduces
// each function, whatever its signature, to the untyped pointer a table entry holds.
// SSGetExportTable is the way in: its first call sets up the import pointers, and every call
// returns the same static table.
template <typename F>
void* Fn(F* f) {
  // The signature is lost here, so whoever takes an address from the table must cast it back to
  // the function's exact type before calling it. F is deduced from the argument, so a name with
  // several overloads does not compile without a cast that picks one.
  return reinterpret_cast<void*>(f);
}
}  // namespace

// Becomes 1 once the import pointers have been set up, and keeps SSGetExportTable from doing it
// again.
int SSShlibPtrsInitialized = 0;

// Byte order puts capitals before small letters: YEAR stands before addEntryToFuncTable, and
// SSZoomCallback before SSruzudid. A new SSabc would therefore go between those last two. The name
// string is what the host sees, so renaming a function in the code must leave its string alone. A
// leading :: picks the function at global scope; names without it are looked up from gridwork
// outwards. The pair of nulls must stay last, as the table is handed out without a length.
WqShlibFunc SSexp_fntable[] = {
    {"DAY", Fn(&::DAY)},
    {"GetObjFromUID", Fn(&::GetObjFromUID)},
    {"GetSSPathname", Fn(&::GetSSPathname)},
    {"MONTH", Fn(&::MONTH)},
    {"MoxSSCalcGetCellRange", Fn(&::MoxSSCalcGetCellRange)},
    {"MoxbSSCall", Fn(&::MoxbSSCall)},
    {"SSChangeLinks", Fn(&::SSChangeLinks)},
    {"SSCmdStatus", Fn(&::SSCmdStatus)},
    {"SSCreateSSX", Fn(&::SSCreateSSX)},
    {"SSCvtRev2Graphic", Fn(&SSCvtRev2Graphic)},
    {"SSFreeSSXbyUID", Fn(&::SSFreeSSXbyUID)},
    {"SSGetEditTypeFaceStr", Fn(&::SSGetEditTypeFaceStr)},
    {"SSGetLinks", Fn(&::SSGetLinks)},
    {"SSGetSSXFromUid", Fn(&::SSGetSSXFromUid)},
    {"SSJVGetCurwinId", Fn(&::SSJVGetCurwinId)},
    {"SSLocalizeLinks", Fn(&::SSLocalizeLinks)},
    {"SSMoxExtDocInfo", Fn(&SSMoxExtDocInfo)},
    {"SSMoxGetRev2Typefaces", Fn(&SSMoxGetRev2Typefaces)},
    {"SSMoxInstall", Fn(&::SSMoxInstall)},
    {"SSNoteUserFunc", Fn(&::SSNoteUserFunc)},
    {"SSPlatesHeight", Fn(&::SSPlatesHeight)},
    {"SSRemoveUserFunc", Fn(&::SSRemoveUserFunc)},
    {"SSSetPageSetup", Fn(&SSSetPageSetup)},
    {"SSSetRmInfo", Fn(&::SSSetRmInfo)},
    {"SSStartPreview", Fn(&SSStartPreview)},
    {"SSUpdateMenuBarInfo", Fn(&::SSUpdateMenuBarInfo)},
    {"SSXReadFile", Fn(&::SSXReadFile)},
    {"SSXWriteFile", Fn(&::SSXWriteFile)},
    {"SSZoomCallback", Fn(&::SSZoomCallback)},
    {"SSruzudid", Fn(&::SSruzudid)},
    {"SStmatherr", Fn(&::SStmatherr)},
    {"WqCreatePlates", Fn(&::WqCreatePlates)},
    {"WqFreeSSXbyPID", Fn(&::WqFreeSSXbyPID)},
    {"WqGetSSTaskInfo", Fn(&::WqGetSSTaskInfo)},
    {"YEAR", Fn(&::YEAR)},
    {"addEntryToFuncTable", Fn(&::addEntryToFuncTable)},
    {"days_between", Fn(&::days_between)},
    {"idate", Fn(&::idate)},
    {"ssDATEVALUE", Fn(&::ssDATEVALUE)},
    {"ssDAYS360", Fn(&::ssDAYS360)},
    {"ssDrawButtonAsBitmap", Fn(&::ssDrawButtonAsBitmap)},
    {"ssDrawButtonImgText", Fn(&::ssDrawButtonImgText)},
    {"ssEDATE", Fn(&::ssEDATE)},
    {"ssEOMONTH", Fn(&::ssEOMONTH)},
    {"ssGetNonFontAttrValues", Fn(&::ssGetNonFontAttrValues)},
    {"ssJavaGetChart", Fn(&ssJavaGetChart)},
    {"ssMeasureInsetObject", Fn(&::ssMeasureInsetObject)},
    {"ssNETWORKDAYS", Fn(&::ssNETWORKDAYS)},
    {"ssPackageInsetObject", Fn(&::ssPackageInsetObject)},
    {"ssPosFromRngForTitleObj", Fn(&ssPosFromRngForTitleObj)},
    {"ssRenderAssociatedGraphic", Fn(&::ssRenderAssociatedGraphic)},
    {"ssTIMEVALUE", Fn(&::ssTIMEVALUE)},
    {"ssWEEKDAY", Fn(&::ssWEEKDAY)},
    {"ssWORKDAY", Fn(&::ssWORKDAY)},
    {"ssXUtil", Fn(&::ssXUtil)},
    {"ssYEARFRAC", Fn(&::ssYEARFRAC)},
    {"undate", Fn(&::undate)},
    {"x_basis", Fn(&::x_basis)},
    {"x_date", Fn(&::x_date)},
    {"x_pint", Fn(&::x_pint)},
    {nullptr, nullptr},
};

}  // namespace gridwork

// C linkage keeps the symbol's name unmangled, so it can be found by that plain name. The caller
// gets the library's own table, not a copy, and must not free it.
extern "C" WqShlibFunc* SSGetExportTable(void) {
  // The set-up runs before the table is returned, so no function reached through the returned
  // pointer can run ahead of it.
  if (!gridwork::SSShlibPtrsInitialized) {
    gridwork::InitShlibImportFuncPtrs();
    gridwork::SSShlibPtrsInitialized = 1;
  }
  return gridwork::SSexp_fntable;
}
