// The names by which the debug log has always called some places of the program. None of them is the name of
// a function here any longer; a log reads as it always has, and each line says what the name stands for now.
#pragma once

// Drawing an element in one pass at screen quality (DrawShape in DRAW_FAST).
inline constexpr const char* kLogFastDraw = "FastDrawGE";
// Drawing an element anti-aliased (DrawShape in DRAW_ANTIALIASED).
inline constexpr const char* kLogAliasDraw = "AliasDrawGE";
// DrawImageGE in DRAW_FAST.
inline constexpr const char* kLogFastDrawImage = "FastDrawImageGE";
// DrawImageGE in DRAW_ANTIALIASED.
inline constexpr const char* kLogAliasDrawImage = "AliasDrawImageGE";
// RestartPrintQueue and the jobs it runs, on the program's one thread.
inline constexpr const char* kLogPrintQueue = "ImagePrintThread";
// Registering the records of a queued job's scene under its memory device context (ScopedScene).
inline constexpr const char* kLogSceneRecords = "CreateSceneHeader()";
// The job that the Print to File dialog hands to RunPrintToFile.
inline constexpr const char* kLogPrintToFile = "ImagePrint";
// Turning a bitmap from the clipboard into a picture element (EditPaste).
inline constexpr const char* kLogBitmapPaste = "ClipboardEditPaste";
// Letting the user choose a TWAIN source (TwainSelectSource).
inline constexpr const char* kLogTwainSelect = "TwainSelectDS";
// Laying out the texts of an imported DOS scene (LayOutText).
inline constexpr const char* kLogDosTexts = "ImportInfo";
// Reading the part that every object of a DOS scene starts with (ReadObject).
inline constexpr const char* kLogDosObject = "ImportBaseObject";
// With a format's name ("BMP", "TGA", "PCX", "TIF"): its reader when it fits a picture to another size.
inline constexpr const char* kLogScaleImage = "Scale%sImage";
// With a format's name: WriteImageStrip for a file of that format.
inline constexpr const char* kLogWriteStrip = "Write%sStrip";
// GetOutlineTextMetricsA.
inline constexpr const char* kLogOutlineMetrics = "GetOutlineTextMetric";
