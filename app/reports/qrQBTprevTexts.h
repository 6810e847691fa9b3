#pragma once

#include <QString>

// Texts of the report preview and of its JPEG export, from the string table and from the
// preview's form.
enum class PreviewText {
    Caption,
    TabThumbs,
    TabSearchResult,
    SearchGroup,
    HintZoomFit,
    HintZoomToWidth,
    HintZoom100,
    HintFirstPage,
    HintPreviousPage,
    HintNextPage,
    HintLastPage,
    HintGotoPage,
    HintFind,
    HintPrintSetup,
    HintPrint,
    HintSaveReport,
    HintLoadReport,
    HintSaveReportAsJpg,
    HintExit,
    ExitCaption,
    StatusPage,
    StatusOf,
    StatusStart,
    GotoPageCaption,
    GotoPagePrompt,
    TextNotFound,
    SaveTitle,
    SaveFilter,
    SearchTitle,
    SearchLabel,
    SearchMatchCase,
    SearchFind,
    SearchCancel,
    JpgDescription,
    JpgFilterTitle,
};

QString previewText(PreviewText id);
