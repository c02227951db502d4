#pragma once
// The form of one saved Pick Ticket History format: ticket-id, fiscal-period and date ranges.
// Ticket ids are whole numbers of up to ten digits; text that is no such number is refused.
void UpdateINTicketListLimits();
