"""Board ids of the TBL_SETTINGS handles (the program reads them from there)."""
BOARD = {
    "ST_Goal": 4, "ST_Card": 5, "ST_Substitution": 6, "ST_Multi": 7, "ST_Team_List_L": 8,
    "ST_Referees": 10, "ST_Events": 11, "ST_Stats": 12, "ST_Info": 13, "ST_Results": 14,
    "ST_Table": 15, "ST_VAR": 16, "CK_Goal": 17, "CK_Card": 18, "CK_Substitution": 19,
    "CK_Events": 20, "ST_Kick": 21,
}
