#pragma once
// The program's string table: every string resource with its module, id, identifier
// and native (Greek) text. A resource's text in the current language comes from the
// localizer; before the localizer knows it, the native text of the table is used.

#include <QString>

#include <span>

namespace zv::app {

// A string resource by its id; converts to the current language's text.
struct ResString {
    int id;
    QString text() const;
    // The text in a given language (the native text where that language lacks it).
    QString text(int language) const;
    operator QString() const { return text(); }
};

struct StringTableEntry {
    const char* module;
    int id;
    const char* identifier;
    const char* text; // UTF-8
};

// The maker's one-line rights notice, the same in every language and so in the words of
// none: the mark, the year and the maker (also a literal, so that the footnote texts can
// end with it).
#define ZV_MAKER_RIGHTS_NOTICE "© 2009 ZEPRA"
inline constexpr const char* MakerRightsNotice = ZV_MAKER_RIGHTS_NOTICE;

std::span<const StringTableEntry> StringTable();

// The current language's text of the resource; empty for an id the table lacks.
QString LoadResString(int id);
QString LoadResString(int id, int language);

// The resources by module, as the modules name them: uResStrings::StrNoSurface.
namespace fImage {
inline constexpr ResString StrMsgMailCouldNotBeSent{64336};
inline constexpr ResString StrMsgCouldNotReadTempFolderName{64337};
inline constexpr ResString StrMsgPhotoFileCouldNotBeCreated{64338};
inline constexpr ResString StrMsgEmailSubject{64339};
inline constexpr ResString StrMsgFileCouldNotBeRead{64340};
inline constexpr ResString StrMsgMultiplePageFilesNotSupported{64341};
inline constexpr ResString StrMsgSupportedFileFormats{64342};
inline constexpr ResString StrMsgCouldNotCreateFile{64343};
inline constexpr ResString StrSaveNewProject{64344};
inline constexpr ResString StrSaveProjectAs{64345};
inline constexpr ResString StrMsgSaveBeforePaint{64346};
inline constexpr ResString StrMsgPaintInsideSurface{64347};
inline constexpr ResString StrMsgSelectSurfaceBeforePaint{64348};
inline constexpr ResString StrAppliedColors{64349};
inline constexpr ResString StrMsgProjectNotSavedWarning{64350};
inline constexpr ResString StrMsgEnterPhotoName{64361};
inline constexpr ResString StrNewProjectFileName{64362};
inline constexpr ResString StrMsgSelectProject{64363};
inline constexpr ResString StrMsgInternalError{64364};
inline constexpr ResString StrCouldNotOpenHelpFile{64365};
inline constexpr ResString StrAltusManualFile{64366};
inline constexpr ResString StrNuvoManualFile{64367};
} // namespace fImage

namespace uResStrings {
inline constexpr ResString StrNoShadow{64656};
inline constexpr ResString StrWithShadow{64657};
inline constexpr ResString StrNoColousFound{64658};
inline constexpr ResString StrNoSurface{64659};
inline constexpr ResString StrAltusVideosTitle{64660};
inline constexpr ResString StrNuvoVideosTitle{64661};
inline constexpr ResString StrMsgCouldNotOpenVideoFile{64662};
inline constexpr ResString StrSaveProjectFilter{64663};
inline constexpr ResString StrAdForKitchen{64664};
inline constexpr ResString StrAdForBathroom{64665};
inline constexpr ResString StrAdForBedroom{64666};
inline constexpr ResString StrAdForKids{64667};
inline constexpr ResString StrAdForExterior{64668};
inline constexpr ResString StrAdForLivingRoom{64669};
inline constexpr ResString StrAdForOffice{64670};
inline constexpr ResString StrApplicationTitle{64679};
inline constexpr ResString StrZEPRAViewerManualFile{64680};
inline constexpr ResString StrMsgNoHelpFileOpen{64681};
inline constexpr ResString StrMsgNoExtensionAssociationFound{64682};
inline constexpr ResString StrMsgCouldNotAssociateExtension{64683};
inline constexpr ResString StrScreenSaverFile{64684};
inline constexpr ResString WARNINGSTRING1{64685};
inline constexpr ResString WARNINGSTRING2{64686};
inline constexpr ResString StrMsgNameSurface{64687};
} // namespace uResStrings

// Texts of the project files and the surface dialogs that the Greek table lacks.
namespace ProjectTexts {
inline constexpr ResString StrMsgProjectInvalid{64701};
inline constexpr ResString StrMsgProjectTooManySurfaces{64702};
inline constexpr ResString StrMsgProjectTooLarge{64703};
inline constexpr ResString StrMsgProjectSurfaceSize{64704};
inline constexpr ResString StrMsgProjectSurfaceDamaged{64705};
inline constexpr ResString StrMsgProjectPhotoDamaged{64706};
inline constexpr ResString StrMsgProjectFavoritesTooLarge{64707};
inline constexpr ResString StrMsgTextTooLong{64708};
inline constexpr ResString StrMsgTextNotStorable{64709};
inline constexpr ResString StrMsgFavoriteNotStorable{64710};
inline constexpr ResString StrMsgNoMarkedArea{64711};
inline constexpr ResString StrMsgProjectSurfaceNoPicture{64712};
inline constexpr ResString StrMsgProjectAreasTooIntricate{64713};
inline constexpr ResString StrMsgProjectEntryTooLarge{64714};
inline constexpr ResString StrMsgProjectLacksParts{64715};
inline constexpr ResString StrMsgSurfaceMakesProjectTooLarge{64716};
} // namespace ProjectTexts

namespace uSurfaceInfo {
inline constexpr ResString StrMsgInvalidSurfaceInfoFileStructure{64671};
} // namespace uSurfaceInfo

namespace uImageDBUtilities {
inline constexpr ResString StrMsgInvalidFileFormat{64676};
inline constexpr ResString StrMsgCouldNotRetrieveTempFolder{64677};
inline constexpr ResString StrMsgCouldNotCreateTempFile{64678};
} // namespace uImageDBUtilities

namespace qrExportJPG {
inline constexpr ResString SqrJPGFile{64359};
inline constexpr ResString SqrJPGExportFilter{64360};
} // namespace qrExportJPG

namespace QuickReport {
inline constexpr ResString SqrPreviewCaption{64396};
inline constexpr ResString SqrPage{64468};
inline constexpr ResString SqrOf{64469};
inline constexpr ResString SqrSelectPageRange{64385};
inline constexpr ResString SqrEnterPageNumber{64392};
inline constexpr ResString SqrSelectPage{64391};
inline constexpr ResString SqrNoMatchingText{64398};
inline constexpr ResString SqrSearchResults{64386};
inline constexpr ResString SqrSearchText{64388};
inline constexpr ResString SqrSearchForText{64389};
inline constexpr ResString SqrSearchForTextCaption{64395};
inline constexpr ResString SqrSearch{64394};
inline constexpr ResString SqrMatchCase{64393};
inline constexpr ResString SqrClosePreview{64390};
inline constexpr ResString SqrClose{64397};
inline constexpr ResString SqrCancel{64489};
inline constexpr ResString SqrFirstPage{64493};
inline constexpr ResString SqrPreviousPage{64494};
inline constexpr ResString SqrNextPage{64495};
inline constexpr ResString SqrLastPage{64464};
inline constexpr ResString SqrPrint{64472};
inline constexpr ResString SqrPrinterSetup{64465};
inline constexpr ResString SqrSaveReport{64466};
inline constexpr ResString SqrZoom100{64491};
inline constexpr ResString SqrZoomToFit{64490};
inline constexpr ResString SqrZoomToWidth{64492};
} // namespace QuickReport

} // namespace zv::app
