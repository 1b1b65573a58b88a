; Installer of the TQ560 suite for Windows.
;
;   makensis -DARCH=x86|x64 -DSRCDIR=<folder> -DOUTFILE=<setup.exe> -DVERSION=<x.y> tq560-suite.nsi
;
; SRCDIR holds the programs the Windows build installs (tq560.exe,
; ts_tq560.exe and, where it was built, ORMUX.exe), the simulated board
; TQ560.dll and README.txt.
;
; The x86 and the x64 suite are two products: each has its own folder, its
; own Start-menu folder and its own uninstall entry, so that both can be
; installed side by side on 64-bit Windows (a 32-bit maker's TQ560.dll needs
; the x86 programs, a 64-bit one the x64 programs).
;
; -DSTUB=amd64 builds the x86 installer with a 64-bit stub: the same folders
; and registry view, for test machines that cannot run 32-bit programs.
;
; Exit codes: 0 installed (or removed); 2 a folder, the Start menu or the
; registry could not be written; 3 programs of the suite are running.
; Every run writes its log to %TEMP%\tq560-suite-setup-<arch>.log (the
; uninstaller to tq560-suite-uninstall-<arch>.log).

Unicode true
!if "${ARCH}" != "x64"
!if "${ARCH}" != "x86"
  !error "ARCH must be x86 or x64"
!endif
!endif
!ifndef STUB
  !if "${ARCH}" == "x64"
    !define STUB amd64
  !else
    !define STUB x86
  !endif
!endif
; A 64-bit installer starts only where the 64-bit programs can run.
Target ${STUB}-unicode

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define SUITE "TQ560 Suite"
!define PRODUCT "${SUITE} (${ARCH})"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TQ560Suite-${ARCH}"
!define STARTMENU "$SMPROGRAMS\${PRODUCT}"
!if "${ARCH}" == "x64"
  !define PROGRAMFILES_ARCH "$PROGRAMFILES64"
  !define REGVIEW 64
!else
  !define PROGRAMFILES_ARCH "$PROGRAMFILES32"
  !define REGVIEW 32
!endif
!define EXIT_CANNOT_WRITE 2
!define EXIT_PROGRAMS_RUNNING 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAMFILES_ARCH}\${SUITE}"
; Program Files and the machine's Start menu need an administrator; the
; folder keeps the permissions it inherits, writable by administrators only.
; This only asks: a standard user without elevation gets a failed install.
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "TQ560 Suite developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "TQ560 Suite developers"

!define MUI_WELCOMEPAGE_TEXT "This installs ORMUX (test panel), tq560 (demo form) and ts_tq560 (console walk-through) for the TQ560 board, with a simulated board as TQ560.dll.$\r$\n$\r$\nTo drive your board, copy the board maker's TQ560.dll over the simulated one in the installation folder afterwards (README.txt says how). Installing again never replaces a TQ560.dll that is not the simulated one."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show README.txt (how to use your board's TQ560.dll)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Log         ; handle of the log file
Var Fresh       ; 1 when no suite was installed in $INSTDIR before this run
Var DllWritten  ; 1 once this run has put the simulated TQ560.dll in place

; One line to the details list and to the log file.
!macro Say text
  DetailPrint "${text}"
  FileWrite $Log "${text}$\r$\n"
!macroend

; A running program (or one that has TQ560.dll loaded) keeps its files
; open: Windows refuses to open them for writing. Asked before anything is
; copied or removed, so that nothing ends up half replaced.
!macro AddIfInUse file
  ${If} ${FileExists} "$INSTDIR\${file}"
    ClearErrors
    FileOpen $R1 "$INSTDIR\${file}" a
    ${If} ${Errors}
      StrCpy $R0 "$R0 ${file}"
    ${Else}
      FileClose $R1
    ${EndIf}
  ${EndIf}
!macroend

!macro CommonFunctions prefix
Function ${prefix}OpenLog  ; $0: the log file's name
  FileOpen $Log "$TEMP\$0" w
  ; A log that cannot be written must not stop the install.
  ClearErrors
FunctionEnd

; The simulated TQ560.dll is recognised by the size and time of the file as
; this installer wrote them, kept in the uninstall key. Any other TQ560.dll
; in the folder is the board maker's (or the user's) and is left alone.
Function ${prefix}BoardLibrarySignature  ; -> $0: "size hi lo", or "" when there is none
  StrCpy $0 ""
  IfFileExists "$INSTDIR\TQ560.dll" 0 done
  ClearErrors
  FileOpen $1 "$INSTDIR\TQ560.dll" r
  IfErrors done
  FileSeek $1 0 END $2
  FileClose $1
  GetFileTime "$INSTDIR\TQ560.dll" $3 $4
  StrCpy $0 "$2 $3 $4"
  done:
FunctionEnd

Function ${prefix}IsOurBoardLibrary  ; -> $0: 1 when TQ560.dll is the one we installed
  Call ${prefix}BoardLibrarySignature
  ReadRegStr $5 HKLM "${UNINSTALL_KEY}" "SimulatedBoardLibrary"
  ${If} $0 != ""
  ${AndIf} $0 == $5
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd

Function ${prefix}FilesInUse  ; -> $R0: the names of the suite's files in use, "" when none
  StrCpy $R0 ""
  !insertmacro AddIfInUse ORMUX.exe
  !insertmacro AddIfInUse tq560.exe
  !insertmacro AddIfInUse ts_tq560.exe
  !insertmacro AddIfInUse tq560-recording.exe
  !insertmacro AddIfInUse tq560-selftest.exe
  !insertmacro AddIfInUse TQ560.dll
  !insertmacro AddIfInUse recorder\TQ560.dll
  !insertmacro AddIfInUse simulated\TQ560.dll
  ClearErrors
FunctionEnd

; Asks to close the suite's programs (Retry, Cancel) until none runs;
; silent: ends the run with its own exit code and leaves everything as it was.
Function ${prefix}WaitForProgramsClosed  ; $9: "install" or "uninstall"
  ${Do}
    Call ${prefix}FilesInUse
    ${If} $R0 == ""
      Return
    ${EndIf}
    !insertmacro Say "In use:$R0. Close the programs of ${PRODUCT} (ORMUX, tq560, ts_tq560) and $9 again."
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "These files of ${PRODUCT} are in use:$R0$\r$\n$\r$\nClose ORMUX, tq560 and ts_tq560, then choose Retry." /SD IDCANCEL IDRETRY retry
    ${Break}
    retry:
  ${Loop}
  !insertmacro Say "Nothing was changed."
  FileClose $Log
  SetErrorLevel ${EXIT_PROGRAMS_RUNNING}
  Abort
FunctionEnd
!macroend
!insertmacro CommonFunctions ""
!insertmacro CommonFunctions "un."

Function .onInit
  SetRegView ${REGVIEW}
  ${If} $INSTDIR == "${PROGRAMFILES_ARCH}\${SUITE}"
!if "${ARCH}" == "x86"
    ; The 32-bit Program Files of 64-bit Windows, whatever the stub.
    ReadEnvStr $0 "ProgramFiles(x86)"
    ${If} $0 != ""
      StrCpy $INSTDIR "$0\${SUITE}"
    ${EndIf}
!endif
    ; A repair or an update goes where this suite already is, unless /D
    ; says otherwise.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView ${REGVIEW}
FunctionEnd

; Ends a failed install: a fresh one takes back everything it wrote, so
; that no shortcut, uninstall entry or file points at a suite that is not
; there. A failed update leaves the earlier install registered as it was.
Function InstallFailed  ; $9: what failed
  !insertmacro Say "$9"
  ${If} $Fresh == 1
    Delete "$INSTDIR\tq560.exe"
    Delete "$INSTDIR\ts_tq560.exe"
    Delete "$INSTDIR\ORMUX.exe"
    Delete "$INSTDIR\tq560-recording.exe"
    Delete "$INSTDIR\tq560-selftest.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\recorder\TQ560.dll"
    RMDir "$INSTDIR\recorder"
    Delete "$INSTDIR\simulated\TQ560.dll"
    RMDir "$INSTDIR\simulated"
    ${If} $DllWritten == 1
      Delete "$INSTDIR\TQ560.dll"
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${STARTMENU}\*.lnk"
    RMDir "${STARTMENU}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    !insertmacro Say "Nothing was installed."
  ${EndIf}
  FileClose $Log
  MessageBox MB_OK|MB_ICONSTOP "$9$\r$\n$\r$\nInstalling ${PRODUCT} needs an administrator and a folder that can be written." /SD IDOK
  SetErrorLevel ${EXIT_CANNOT_WRITE}
  Abort
FunctionEnd

; Silent installs answer a file error with Ignore: every step checks the
; error flag itself.
!macro Checked what
  ${If} ${Errors}
    StrCpy $9 "Could not write ${what}."
    Call InstallFailed
  ${EndIf}
!macroend
!macro InstallFile name
  ClearErrors
  File "${SRCDIR}\${name}"
  !insertmacro Checked "$INSTDIR\${name}"
!macroend
!macro Shortcut name target
  ClearErrors
  CreateShortcut "${STARTMENU}\${name}.lnk" "${target}"
  !insertmacro Checked "the Start-menu entry ${STARTMENU}\${name}.lnk"
!macroend

; "Record a session of <program>": the program started by tq560-recording
; with the recording library in front of the board library beside it; a
; message box then says where the recording is. A window program's entry
; keeps the tool's console minimised.
!macro RecordShortcut program show
  ClearErrors
  CreateShortcut "${STARTMENU}\Record a session of ${program}.lnk" "$INSTDIR\tq560-recording.exe" \
    'record --message-box "$INSTDIR\${program}.exe"' "$INSTDIR\${program}.exe" 0 ${show}
  !insertmacro Checked "the Start-menu entry ${STARTMENU}\Record a session of ${program}.lnk"
!macroend

Section "TQ560 Suite" SecSuite
  SetShellVarContext all
  StrCpy $0 "tq560-suite-setup-${ARCH}.log"
  Call OpenLog
  !insertmacro Say "Installing ${PRODUCT} ${VERSION} into $INSTDIR"
  ; A failed update must not take away the install it was updating.
  StrCpy $Fresh 1
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
  ${OrIf} $0 != ""
    StrCpy $Fresh 0
  ${EndIf}
  StrCpy $DllWritten 0

  ; Whether the folder can be written at all, before anything is copied.
  ClearErrors
  CreateDirectory "$INSTDIR"
  ClearErrors
  FileOpen $1 "$INSTDIR\tq560-setup.tmp" w
  !insertmacro Checked "the folder $INSTDIR"
  FileClose $1
  Delete "$INSTDIR\tq560-setup.tmp"

  StrCpy $9 "install"
  Call WaitForProgramsClosed

  SetOutPath "$INSTDIR"
  !insertmacro InstallFile tq560.exe
  !insertmacro InstallFile ts_tq560.exe
!if /FileExists "${SRCDIR}\ORMUX.exe"
  !insertmacro InstallFile ORMUX.exe
!endif
!if /FileExists "${SRCDIR}\tq560-recording.exe"
  !insertmacro InstallFile tq560-recording.exe
!endif
!if /FileExists "${SRCDIR}\tq560-selftest.exe"
  !insertmacro InstallFile tq560-selftest.exe
!endif
  !insertmacro InstallFile README.txt
!if /FileExists "${SRCDIR}\recorder\TQ560.dll"
  ; The recording library, which a user copies in front of the maker's.
  ClearErrors
  CreateDirectory "$INSTDIR\recorder"
  SetOutPath "$INSTDIR\recorder"
  !insertmacro InstallFile recorder\TQ560.dll
  SetOutPath "$INSTDIR"
!endif
!if /FileExists "${SRCDIR}\simulated\TQ560.dll"
  ; The simulated board for replays, whatever TQ560.dll sits beside the
  ; programs.
  ClearErrors
  CreateDirectory "$INSTDIR\simulated"
  SetOutPath "$INSTDIR\simulated"
  !insertmacro InstallFile simulated\TQ560.dll
  SetOutPath "$INSTDIR"
!endif

  ; Ours goes in where there is none, or over our own (an update);
  ; never over another TQ560.dll.
  StrCpy $0 1
  ${If} ${FileExists} "$INSTDIR\TQ560.dll"
    Call IsOurBoardLibrary
  ${EndIf}
  ${If} $0 == 1
    !insertmacro InstallFile TQ560.dll
    StrCpy $DllWritten 1
    Call BoardLibrarySignature
    StrCpy $8 $0
  ${Else}
    ReadRegStr $8 HKLM "${UNINSTALL_KEY}" "SimulatedBoardLibrary"
    !insertmacro Say "Kept the board library already installed: $INSTDIR\TQ560.dll"
  ${EndIf}

  ClearErrors
  WriteUninstaller "$INSTDIR\uninstall.exe"
  !insertmacro Checked "$INSTDIR\uninstall.exe"

  ; The uninstall entry, then the Start menu: both only once every file is
  ; in place.
  ${GetSize} "$INSTDIR" "/S=0K" $7 $6 $5
  ClearErrors
  WriteRegStr HKLM "${UNINSTALL_KEY}" "SimulatedBoardLibrary" "$8"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
!if /FileExists "${SRCDIR}\ORMUX.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ORMUX.exe,0"
!else
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
!endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $7
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TQ560 Suite developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  !insertmacro Checked "the uninstall entry HKLM\${UNINSTALL_KEY}"

  ClearErrors
  CreateDirectory "${STARTMENU}"
  !insertmacro Checked "the Start-menu folder ${STARTMENU}"
!if /FileExists "${SRCDIR}\ORMUX.exe"
  !insertmacro Shortcut "ORMUX" "$INSTDIR\ORMUX.exe"
!endif
  !insertmacro Shortcut "tq560" "$INSTDIR\tq560.exe"
  !insertmacro Shortcut "ts_tq560 (console)" "$INSTDIR\ts_tq560.exe"
  !insertmacro Shortcut "README" "$INSTDIR\README.txt"
!if /FileExists "${SRCDIR}\tq560-recording.exe"
!if /FileExists "${SRCDIR}\ORMUX.exe"
  !insertmacro RecordShortcut ORMUX SW_SHOWMINIMIZED
!endif
  !insertmacro RecordShortcut tq560 SW_SHOWMINIMIZED
  !insertmacro RecordShortcut ts_tq560 SW_SHOWNORMAL
!endif
!if /FileExists "${SRCDIR}\tq560-selftest.exe"
  ; "Self-test the board": the test on the loopback cable, its verdict and
  ; the report's place in a message box, then the report in the browser.
  ClearErrors
  CreateShortcut "${STARTMENU}\Self-test the board.lnk" "$INSTDIR\tq560-selftest.exe" \
    "--desktop" "$INSTDIR\tq560-selftest.exe" 0 SW_SHOWNORMAL
  !insertmacro Checked "the Start-menu entry ${STARTMENU}\Self-test the board.lnk"
!endif
  !insertmacro Shortcut "Uninstall ${PRODUCT}" "$INSTDIR\uninstall.exe"

  !insertmacro Say "Installed ${PRODUCT} ${VERSION}."
  FileClose $Log
SectionEnd

; A recording entry goes with its program or with the tool.
!macro RemoveRecordShortcut program
  ${IfNot} ${FileExists} "$INSTDIR\${program}.exe"
    Delete "${STARTMENU}\Record a session of ${program}.lnk"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\tq560-recording.exe"
    Delete "${STARTMENU}\Record a session of ${program}.lnk"
  ${EndIf}
!macroend

Section "Uninstall"
  SetShellVarContext all
  StrCpy $0 "tq560-suite-uninstall-${ARCH}.log"
  Call un.OpenLog
  !insertmacro Say "Removing ${PRODUCT} from $INSTDIR"
  StrCpy $9 "uninstall"
  Call un.WaitForProgramsClosed

  Call un.IsOurBoardLibrary
  StrCpy $8 $0
  Delete "$INSTDIR\tq560.exe"
  Delete "$INSTDIR\ts_tq560.exe"
  Delete "$INSTDIR\ORMUX.exe"
  Delete "$INSTDIR\tq560-recording.exe"
  Delete "$INSTDIR\tq560-selftest.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\recorder\TQ560.dll"
  RMDir "$INSTDIR\recorder"
  Delete "$INSTDIR\simulated\TQ560.dll"
  RMDir "$INSTDIR\simulated"
  ${If} $8 == 1
    Delete "$INSTDIR\TQ560.dll"
  ${ElseIf} ${FileExists} "$INSTDIR\TQ560.dll"
    !insertmacro Say "Kept the board library that was not installed by this suite: $INSTDIR\TQ560.dll"
  ${EndIf}

  ; While a file of ours remains (a program started meanwhile, or no right
  ; to delete), the uninstaller, its Start-menu entry and the uninstall key
  ; stay, so that the suite can still be removed later.
  StrCpy $R0 ""
  ${IfThen} ${FileExists} "$INSTDIR\tq560.exe" ${|} StrCpy $R0 "$R0 tq560.exe" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\ts_tq560.exe" ${|} StrCpy $R0 "$R0 ts_tq560.exe" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\ORMUX.exe" ${|} StrCpy $R0 "$R0 ORMUX.exe" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\tq560-recording.exe" ${|} StrCpy $R0 "$R0 tq560-recording.exe" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\tq560-selftest.exe" ${|} StrCpy $R0 "$R0 tq560-selftest.exe" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\recorder\TQ560.dll" ${|} StrCpy $R0 "$R0 recorder\TQ560.dll" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\simulated\TQ560.dll" ${|} StrCpy $R0 "$R0 simulated\TQ560.dll" ${|}
  ${IfThen} ${FileExists} "$INSTDIR\README.txt" ${|} StrCpy $R0 "$R0 README.txt" ${|}
  ${If} $8 == 1
  ${AndIf} ${FileExists} "$INSTDIR\TQ560.dll"
    StrCpy $R0 "$R0 TQ560.dll"
  ${EndIf}

  ; A shortcut goes with its file.
  ${IfNot} ${FileExists} "$INSTDIR\ORMUX.exe"
    Delete "${STARTMENU}\ORMUX.lnk"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\tq560.exe"
    Delete "${STARTMENU}\tq560.lnk"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\ts_tq560.exe"
    Delete "${STARTMENU}\ts_tq560 (console).lnk"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\README.txt"
    Delete "${STARTMENU}\README.lnk"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\tq560-selftest.exe"
    Delete "${STARTMENU}\Self-test the board.lnk"
  ${EndIf}
  !insertmacro RemoveRecordShortcut ORMUX
  !insertmacro RemoveRecordShortcut tq560
  !insertmacro RemoveRecordShortcut ts_tq560
  ${If} $R0 != ""
    !insertmacro Say "Could not remove:$R0. Close the programs of ${PRODUCT} and uninstall again."
    FileClose $Log
    MessageBox MB_OK|MB_ICONSTOP "Could not remove:$R0$\r$\n$\r$\nClose the programs of ${PRODUCT} and uninstall again." /SD IDOK
    SetErrorLevel ${EXIT_CANNOT_WRITE}
    Abort
  ${EndIf}

  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: the folder may hold files that are not ours.
  RMDir "$INSTDIR"
  Delete "${STARTMENU}\Uninstall ${PRODUCT}.lnk"
  RMDir "${STARTMENU}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !insertmacro Say "Removed ${PRODUCT}."
  FileClose $Log
SectionEnd
