*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
** "Author" Ann Smith
** "Reviewed" 
Num ExtLinks: 1
*LINK /nowhere/prices.ms
*HOOK open run_open$
SELECT_CALLBACK: on_select$
(DN||) A!A1: 1
*END SPREADSHEETS
