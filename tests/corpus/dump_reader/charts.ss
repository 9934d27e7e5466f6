*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Graphic Obj Start: ~Sales~
Object Type: Chart
Object Plane: A:
Object AppType: 0
Object DocType: 201
Object Attrs: Hidden:0, Locked:0, Print:1, Link:0, NoBorder:0
Object Property: ~Move and don't resize with cells~
Top Corner A:H2 xoff = 0.000000 yoff = 0.000000
Bot Corner A:L12 xoff = 0.000000 yoff = 0.000000
Object X Loc: 7000
Object Y Loc: 1000
Object Width : 4000
Object Height : 3000
Object Source Width : 0
Object Source Height : 0
Object Destination Width : 0
Object Destination Height : 0
Object ClipMode: 15
Object Proportional: 0
Object Centered: 0
Object_Source_Info: ""
Graphic Obj End: ~Sales~
Chart Name: ~Sales~
Chart Type: ~Bar~
Chart Series: A:B2..A:B4,A:C2..A:C4
Chart Group 0: A:B2..A:B4|A:C2..A:C4,A:D2..A:D4|"" ~Data Group~ ~Data~ ~~
Chart Group Status 0: ""|ERR,""|"" ~Data Group~ ~Data~
Chart Group 1: A:B1 ~Main Title~ ~Title~ ~~
Legend Strings: ~A:A2,Names~
Legend Strings: ~A:A3,Names~
Legend Status: ~ERR,Names~
Chart End
(DN||) A!A1: 1
*END SPREADSHEETS
