#!/usr/bin/env bash
# Anchor of the long list: the same pages as `vrn audit-log list`, one curl
# process (so one new connection and TLS handshake) per page, each page
# continuing from the end cursor of the one before. Prints every answer.
#
#   curl-pages.sh URL CA_FILE TOKEN ORGANIZATION_ID PAGES QUERY_AS_JSON_STRING
set -euo pipefail

url=$1 ca=$2 token=$3 organization=$4 pages=$5 query=$6
after=null
cursor_pattern='"endCursor":"([^"]*)"'

for ((page = 0; page < pages; page++)); do
  body="{\"query\":$query,\"variables\":{\"after\":$after,\"first\":100,\"id\":\"$organization\"}}"
  answer=$(curl -q -sS --fail --cacert "$ca" -H 'Content-Type: application/json' \
    -H "Authorization: Bearer $token" -H 'Accept:' --data-binary "$body" "$url")
  printf '%s\n' "$answer"
  [[ $answer =~ $cursor_pattern ]] || break
  after="\"${BASH_REMATCH[1]}\""
done
