"""Board ids of the TBL_SETTINGS handles (the program reads them from there)."""
BOARD = {
    "ST_Goal": 4, "ST_Card": 5, "ST_Substitution": 6, "ST_Multi": 7, "ST_Team_List_L": 8,
    "ST_Referees": 10, "ST_Kick": 21, "CK_Goal": 11, "CK_Card": 12, "CK_Substitution": 13,
    "CK_Events": 14, "ST_Events": 15, "ST_Stats": 16, "ST_Info": 17, "ST_VAR": 18,
    "ST_Results": 19, "ST_Table": 20,
}
